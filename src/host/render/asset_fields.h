#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "host/core/field_codec.h"
#include "host/render/material.h"
#include "host/render/mesh.h"

namespace host {
namespace detail {

// A shared asset in an authored field. Files name it ("Crate" or {"$asset": "Crate"}) and it is
// found through the decode context's asset resolver under `kind`; a live object being copied
// hands over the very same asset through a handle, so a copy shares its original's meshes and
// materials even when they were made at run time and have no name anywhere.
FieldValue EncodeAsset(const std::shared_ptr<void>& asset, std::string_view kind, const std::string& name);
bool DecodeAsset(const FieldValue& value, std::string_view kind, std::shared_ptr<void>& out,
                 DecodeContext& ctx);

}  // namespace detail
}  // namespace host

template <>
struct host::FieldCodec<std::shared_ptr<host::Mesh>> {
    static FieldValue Encode(const std::shared_ptr<Mesh>& mesh) {
        return detail::EncodeAsset(mesh, "mesh", mesh ? mesh->Name() : std::string());
    }
    static bool Decode(const FieldValue& v, std::shared_ptr<Mesh>& out, DecodeContext& ctx) {
        std::shared_ptr<void> asset;
        if (!detail::DecodeAsset(v, "mesh", asset, ctx))
            return false;
        out = std::static_pointer_cast<Mesh>(asset);
        return true;
    }
};

template <>
struct host::FieldCodec<std::shared_ptr<host::Material>> {
    static FieldValue Encode(const std::shared_ptr<Material>& material) {
        return detail::EncodeAsset(material, "material", material ? material->Name() : std::string());
    }
    static bool Decode(const FieldValue& v, std::shared_ptr<Material>& out, DecodeContext& ctx) {
        std::shared_ptr<void> asset;
        if (!detail::DecodeAsset(v, "material", asset, ctx))
            return false;
        out = std::static_pointer_cast<Material>(asset);
        return true;
    }
};
