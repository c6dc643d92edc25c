#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "host/core/math.h"
#include "host/render/mesh.h"

namespace annelid::testing {

// A one-triangle piece in a colour of its own, pointing from the cell centre
// toward `tip`, so a merged mesh tells which pieces went where and how they turned.
inline std::shared_ptr<host::Mesh> Marker(host::Color color, host::Vec3 tip = {0.0f, 0.0f, 0.4f}) {
    auto mesh = std::make_shared<host::Mesh>();
    const host::Vec3 side = glm::length(glm::cross(tip, host::Vec3(0, 1, 0))) > 1e-4f
                                ? glm::normalize(glm::cross(tip, host::Vec3(0, 1, 0))) * 0.05f
                                : host::Vec3(0.05f, 0, 0);
    mesh->SetVertices({tip, side, -side});
    mesh->SetColors({color, color, color});
    mesh->SetIndices({0, 1, 2});
    return mesh;
}

// Where each copy of a marker landed: the tip of every triangle in `color`.
inline std::vector<host::Vec3> Tips(const host::Mesh& mesh, host::Color color) {
    std::vector<host::Vec3> tips;
    const auto& v = mesh.Vertices();
    const auto& c = mesh.Colors();
    const auto& idx = mesh.Indices(0);
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        if (c[idx[t]] == color)
            tips.push_back(v[idx[t]]);
    }
    return tips;
}

inline size_t Count(const host::Mesh& mesh, host::Color color) {
    return Tips(mesh, color).size();
}

inline constexpr host::Color kRed{1, 0, 0, 1};
inline constexpr host::Color kGreen{0, 1, 0, 1};
inline constexpr host::Color kBlue{0, 0, 1, 1};
inline constexpr host::Color kWhite{1, 1, 1, 1};
inline constexpr host::Color kYellow{1, 1, 0, 1};
inline constexpr host::Color kCyan{0, 1, 1, 1};
inline constexpr host::Color kMagenta{1, 0, 1, 1};

}  // namespace annelid::testing

#include <string>

#include "world/world.h"

namespace annelid::testing {

// A grid drawn as text, top row first (the highest y): '#' raised, '.' open floor.
inline World DrawnWorld(const std::vector<std::string>& rows) {
    World world;
    world.height = static_cast<int32_t>(rows.size());
    world.width = rows.empty() ? 0 : static_cast<int32_t>(rows[0].size());
    world.terrain.assign(static_cast<size_t>(world.width * world.height), 0);
    for (int32_t r = 0; r < world.height; ++r) {
        for (int32_t x = 0; x < world.width; ++x) {
            const int32_t y = world.height - 1 - r;
            world.terrain[static_cast<size_t>(x + y * world.width)] =
                rows[static_cast<size_t>(r)][static_cast<size_t>(x)] == '#' ? 1 : 0;
        }
    }
    return world;
}

// A marker modelled y-up and turned into the terrain frame, as the terrain recipes are.
inline std::shared_ptr<host::Mesh> TerrainMarker(host::Color color, host::Vec3 tip) {
    auto mesh = Marker(color, tip);
    std::vector<host::Vec3> turned;
    for (const host::Vec3& v : mesh->Vertices())
        turned.push_back(host::Euler(90.0f, 0.0f, 0.0f) * v);
    mesh->SetVertices(std::move(turned));
    return mesh;
}

}  // namespace annelid::testing
