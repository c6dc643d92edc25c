#pragma once

#include "host/core/curve.h"
#include "host/core/field_codec.h"

// Authored curves, as an animation's fields hold them:
//   {"keys": [[time, value], [time, value, inTangent, outTangent], ...],
//    "preWrapMode": "Clamp", "postWrapMode": "Loop"}
// A key may also be {"time": t, "value": v, "inTangent": a, "outTangent": b};
// a bare list of keys is a curve that clamps at both ends. Times must be
// finite and different from each other.
template <>
struct host::FieldCodec<host::AnimationCurve> {
    static FieldValue Encode(const AnimationCurve& curve);
    static bool Decode(const FieldValue& value, AnimationCurve& out, DecodeContext& ctx);
};
