#pragma once

#include <memory>

#include "host/core/field_codec.h"
#include "host/core/object_template.h"

// An object template in an authored field (a spawner's body): named in files and
// found through the asset resolver under the kind "template"; a copied component
// shares its original's template.
template <>
struct host::FieldCodec<std::shared_ptr<const host::ObjectTemplate>> {
    static FieldValue Encode(const std::shared_ptr<const ObjectTemplate>& value);
    static bool Decode(const FieldValue& value, std::shared_ptr<const ObjectTemplate>& out,
                       DecodeContext& ctx);
};
