/*
 * Builds a box from a table of six faces, each adding four vertices and two triangles to common
 * lists that are then moved into a new mesh. Faces share no vertices, so each keeps its own flat
 * normal and its own full 0..1 texture square.
 */
#include "host/render/primitives.h"

#include <vector>

namespace host {

std::shared_ptr<Mesh> MakeBoxMesh(Vec3 size, Color color, std::string name) {
    const Vec3 h = size * 0.5f;
    // Each face: its normal and two axes spanning it, ordered so (u x v) = normal.
    struct Face {
        Vec3 normal, u, v;
    };
    const Face faces[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    std::vector<Vec3> vertices, normals;
    std::vector<Color> colors;
    std::vector<Vec2> uv;
    std::vector<uint32_t> indices;
    for (const Face& f : faces) {
        const auto base = static_cast<uint32_t>(vertices.size());
        const Vec2 corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const Vec2& c : corners) {
            // The sum is a corner of a cube spanning -1..1, scaled by half the size: for size (2,
            // 4, 6) the first is (1, -1, -1) * (1, 2, 3) = (1, -2, -3).
            vertices.push_back((f.normal + f.u * c.x + f.v * c.y) * h);
            normals.push_back(f.normal);
            colors.push_back(color);
            uv.push_back((c + 1.0f) * 0.5f);
        }
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            indices.push_back(base + i);
    }
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetColors(std::move(colors));
    mesh->SetUv(std::move(uv));
    mesh->SetIndices(std::move(indices));
    return mesh;
}

}  // namespace host
