#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

#include "progression/planet_model.h"

namespace annelid {

namespace {

using host::Vec3;

struct TriangleMesh {
    std::vector<Vec3> vertices;
    std::vector<std::array<uint32_t, 3>> faces;  // counter-clockwise seen from outside
};

TriangleMesh Icosahedron() {
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    TriangleMesh mesh;
    mesh.vertices = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                     {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    for (Vec3& v : mesh.vertices)
        v = glm::normalize(v);
    mesh.faces = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                  {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                  {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    return mesh;
}

// Every triangle into four; each edge's midpoint is made once and shared.
TriangleMesh Subdivide(const TriangleMesh& in) {
    TriangleMesh out;
    out.vertices = in.vertices;
    out.faces.reserve(in.faces.size() * 4);
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> midpoints;
    auto midpoint = [&](uint32_t a, uint32_t b) {
        const auto key = std::minmax(a, b);
        auto [at, added] = midpoints.emplace(key, static_cast<uint32_t>(out.vertices.size()));
        if (added)
            out.vertices.push_back(glm::normalize(out.vertices[a] + out.vertices[b]));
        return at->second;
    };
    for (const auto& [a, b, c] : in.faces) {
        const uint32_t ab = midpoint(a, b);
        const uint32_t bc = midpoint(b, c);
        const uint32_t ca = midpoint(c, a);
        out.faces.push_back({a, ab, ca});
        out.faces.push_back({b, bc, ab});
        out.faces.push_back({c, ca, bc});
        out.faces.push_back({ab, bc, ca});
    }
    return out;
}

}  // namespace

std::vector<std::unique_ptr<HexTile>> BuildHexTiles(int32_t subdivisions) {
    TriangleMesh mesh = Icosahedron();
    for (int32_t i = 0; i < subdivisions; ++i)
        mesh = Subdivide(mesh);

    // A tile's corners are the centres of the triangles round its vertex. Each
    // centre is computed once here, so the tiles sharing it hold the same bits.
    std::vector<Vec3> corners(mesh.faces.size());
    // For each vertex, the corner of the triangle that continues the fan after
    // each of its edges: following it goes round the vertex counter-clockwise.
    std::vector<std::vector<std::pair<uint32_t, uint32_t>>> fans(mesh.vertices.size());
    for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
        const auto& [a, b, c] = mesh.faces[f];
        corners[f] = glm::normalize(mesh.vertices[a] + mesh.vertices[b] + mesh.vertices[c]);
        const uint32_t face = static_cast<uint32_t>(f);
        fans[a].push_back({b, face});  // the triangle (a, b, c) lies after edge a-b, going to edge a-c
        fans[b].push_back({c, face});
        fans[c].push_back({a, face});
    }

    std::vector<std::unique_ptr<HexTile>> tiles;
    tiles.reserve(mesh.vertices.size());
    std::vector<Vec3> outline;
    for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
        // Walk the fan: from the triangle after edge v-w, the next one starts at
        // that triangle's other edge from v.
        const auto& fan = fans[v];
        outline.clear();
        uint32_t edge = fan.front().first;
        for (std::size_t step = 0; step < fan.size(); ++step) {
            auto next =
                std::find_if(fan.begin(), fan.end(), [&](const auto& entry) { return entry.first == edge; });
            const uint32_t face = next->second;
            outline.push_back(corners[face]);
            const auto& [a, b, c] = mesh.faces[face];
            const uint32_t self = static_cast<uint32_t>(v);
            edge = a == self ? c : b == self ? a : b;
        }
        tiles.push_back(
            std::make_unique<HexTile>(static_cast<int32_t>(v), Polygon(outline), mesh.vertices[v]));
    }

    VertToHex links;
    for (const auto& tile : tiles)
        links.Add(*tile, tile->polygon.vertices);
    return tiles;
}

}  // namespace annelid
