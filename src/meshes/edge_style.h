#pragma once

#include <memory>
#include <string>

#include "host/core/field_codec.h"
#include "host/render/asset_fields.h"
#include "meshes/world_style.h"

namespace annelid {

// The pieces a network of cells is drawn with (power lines, split blocks, the
// wires of worms), one list per neighbour shape, and how they are turned and scaled.
struct EdgeStyle {
    std::string name;
    MeshList horizontal;
    MeshList intersection;
    MeshList cross;
    MeshList elbow;
    MeshList up;
    MeshList small;
    MeshList dot;
    host::Vec3 rotation{0.0f};
    host::Vec3 scale{1.0f};

    std::shared_ptr<host::Mesh> GetRandom(const MeshList& list, host::Random& random) const {
        return PickRandom(list, random);
    }
    std::shared_ptr<host::Mesh> GetRandomHorizontal(host::Random& r) const {
        return GetRandom(horizontal, r);
    }
    std::shared_ptr<host::Mesh> GetRandomIntersection(host::Random& r) const {
        return GetRandom(intersection, r);
    }
    std::shared_ptr<host::Mesh> GetRandomCross(host::Random& r) const { return GetRandom(cross, r); }
    std::shared_ptr<host::Mesh> GetRandomElbow(host::Random& r) const { return GetRandom(elbow, r); }
    std::shared_ptr<host::Mesh> GetRandomUp(host::Random& r) const { return GetRandom(up, r); }
    std::shared_ptr<host::Mesh> GetRandomSmall(host::Random& r) const { return GetRandom(small, r); }
    std::shared_ptr<host::Mesh> GetRandomDot(host::Random& r) const { return GetRandom(dot, r); }
};

}  // namespace annelid

// Authored as the style's name, found in the asset library under "edgeStyle".
template <>
struct host::FieldCodec<std::shared_ptr<annelid::EdgeStyle>> {
    static FieldValue Encode(const std::shared_ptr<annelid::EdgeStyle>& style) {
        return detail::EncodeAsset(style, "edgeStyle", style ? style->name : std::string());
    }
    static bool Decode(const FieldValue& v, std::shared_ptr<annelid::EdgeStyle>& out, DecodeContext& ctx) {
        std::shared_ptr<void> asset;
        if (!detail::DecodeAsset(v, "edgeStyle", asset, ctx))
            return false;
        out = std::static_pointer_cast<annelid::EdgeStyle>(asset);
        return true;
    }
};
