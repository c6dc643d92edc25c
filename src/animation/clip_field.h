#pragma once

#include <memory>

#include "animation/keyframe_clip.h"
#include "host/core/field_codec.h"

// A clip in an authored field is an asset of kind "clip", named like a mesh
// or a material ("victory" or {"$asset": "victory"}).
template <>
struct host::FieldCodec<std::shared_ptr<const annelid::KeyframeClip>> {
    static FieldValue Encode(const std::shared_ptr<const annelid::KeyframeClip>& clip);
    static bool Decode(const FieldValue& value, std::shared_ptr<const annelid::KeyframeClip>& out,
                       DecodeContext& ctx);
};
