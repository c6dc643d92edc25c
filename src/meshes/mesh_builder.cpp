/*
 * Collects placed meshes and loose coloured polygons, then merges them into one mesh. Meshes wait
 * in combineInstances with their matrices, while polygons grow the vertex, colour and triangle
 * lists, with vertexToInt remembering where each shared corner went. GetMesh turns those lists
 * into a temporary piece and combines it with the placed ones. The lists refer to each other by
 * index, so they have to be filled and cleared together.
 */
#include "meshes/mesh_builder.h"

#include <bit>
#include <functional>

namespace annelid {

size_t Vec3Hash::operator()(const host::Vec3& v) const noexcept {
    // Equal keys must hash alike, and -0 equals 0 although its sign bit differs, so both are
    // hashed as 0.
    auto bits = [](float f) { return std::bit_cast<uint32_t>(f == 0.0f ? 0.0f : f); };
    size_t h = bits(v.x);
    h = h * 0x9E3779B97F4A7C15ull ^ bits(v.y);
    h = h * 0x9E3779B97F4A7C15ull ^ bits(v.z);
    return h;
}

// The target mesh is kept, so the next GetMesh refills the same object.
void MeshBuilder::Clear() {
    combineInstances.clear();
    vertices.clear();
    triangles.clear();
    colors.clear();
    vertexToInt.clear();
}

void MeshBuilder::AddMesh(std::shared_ptr<const host::Mesh> m, host::Vec3 pos, host::Vec3 rot,
                          host::Vec3 scale) {
    if (!m)
        return;
    combineInstances.push_back({std::move(m), host::TRS(pos, host::Euler(rot), scale)});
}

int32_t MeshBuilder::GetTriangle(host::Vec3 vertex, host::Color color, bool shared) {
    if (shared) {
        if (auto it = vertexToInt.find(vertex); it != vertexToInt.end())
            return it->second;
    }
    const auto index = static_cast<int32_t>(vertices.size());
    vertices.push_back(vertex);
    colors.push_back(color);
    // An unshared corner is not recorded, so a later shared corner at the same position gets a
    // vertex of its own.
    if (shared)
        vertexToInt.emplace(vertex, index);
    return index;
}

// Each point is looked up once per polygon, so a corner that two triangles of
// the fan share is one vertex even when the polygon is not in shared mode.
void MeshBuilder::AddPolygon(bool shared, host::Color color, std::span<const host::Vec3> points) {
    // Tested before the corners are made, so a rejected polygon leaves no stray vertices behind.
    if (points.size() < 3)
        return;
    std::vector<int32_t> corners;
    corners.reserve(points.size());
    for (const host::Vec3& p : points)
        corners.push_back(GetTriangle(p, color, shared));
    Fan(corners);
}

void MeshBuilder::AddPolygon(bool shared, const VertexColors& v2c, std::span<const host::Vec3> points) {
    if (points.size() < 3)
        return;
    std::vector<int32_t> corners;
    corners.reserve(points.size());
    for (const host::Vec3& p : points) {
        auto it = v2c.find(p);
        corners.push_back(GetTriangle(p, it != v2c.end() ? it->second : host::Color{}, shared));
    }
    Fan(corners);
}

void MeshBuilder::Fan(std::span<const int32_t> corners) {
    // Corners 0 to 3 give (0, 1, 2) and (0, 2, 3). Writing the bound as i + 1 avoids unsigned
    // wraparound on an empty list.
    for (size_t i = 1; i + 1 < corners.size(); ++i)
        triangles.insert(triangles.end(), {corners[0], corners[i], corners[i + 1]});
}

std::shared_ptr<host::Mesh> MeshBuilder::PolygonMesh() const {
    auto polygons = std::make_shared<host::Mesh>("Polygons");
    polygons->SetVertices(vertices);
    polygons->SetColors(colors);
    polygons->SetTriangles(triangles);
    return polygons;
}

void MeshBuilder::WriteToMesh() {
    combineInstances.push_back({PolygonMesh(), host::Mat4(1.0f)});
}

// The polygons join the merge without being stored as a piece: appending them
// to the pieces would draw them once more on every further build.
std::shared_ptr<host::Mesh> MeshBuilder::GetMesh() {
    if (!mesh)
        mesh = std::make_shared<host::Mesh>();
    mesh->Clear();
    std::vector<host::CombineInstance> pieces;
    pieces.reserve(combineInstances.size() + 1);
    pieces.insert(pieces.end(), combineInstances.begin(), combineInstances.end());
    if (!vertices.empty())
        pieces.push_back({PolygonMesh(), host::Mat4(1.0f)});
    host::CombineMeshes(*mesh, pieces);
    return mesh;
}

}  // namespace annelid
