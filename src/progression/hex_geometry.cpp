#include "progression/hex_geometry.h"

#include <algorithm>

namespace annelid {

Polygon::Polygon(std::span<const host::Vec3> points) : vertices(points.begin(), points.end()) {
    host::Vec3 sum(0.0f);
    for (const host::Vec3& point : vertices)
        sum += point;
    if (!vertices.empty())
        center = sum / static_cast<float>(vertices.size());
}

void Polygon::Scale(float height) {
    for (host::Vec3& vertex : vertices)
        vertex = glm::normalize(vertex) * height;
}

std::vector<host::Vec3> Polygon::GetNeighbourVertices(host::Vec3 point) const {
    std::vector<host::Vec3> others;
    auto found = std::find(vertices.begin(), vertices.end(), point);
    if (found == vertices.end())
        return others;
    const std::size_t start = static_cast<std::size_t>(found - vertices.begin());
    for (std::size_t i = 1; i < vertices.size(); ++i)
        others.push_back(vertices[(start + i) % vertices.size()]);
    return others;
}

bool Polygon::ContainVertices(std::span<const host::Vec3> points) const {
    return std::all_of(points.begin(), points.end(), [&](const host::Vec3& point) {
        return std::find(vertices.begin(), vertices.end(), point) != vertices.end();
    });
}

HexTile::HexTile(int32_t id, Polygon outline, host::Vec3 position)
    : ID(id), polygon(std::move(outline)), scaledVertices(polygon.vertices), center(position) {}

void HexTile::UpdateHeight(int height, float scale) {
    const float radius = static_cast<float>(height) * scale + 1.0f;
    scaledVertices.resize(polygon.vertices.size());
    for (std::size_t i = 0; i < polygon.vertices.size(); ++i)
        scaledVertices[i] = glm::normalize(polygon.vertices[i]) * radius;
}

void HexTile::AddNeighbour(HexTile& tile) {
    if (std::find(neighbours.begin(), neighbours.end(), &tile) == neighbours.end())
        neighbours.push_back(&tile);
}

HexTile* HexTile::NeigbourAt(host::Vec3 a, host::Vec3 b) const {
    const host::Vec3 edge[] = {a, b};
    for (HexTile* tile : neighbours) {
        if (tile->polygon.ContainVertices(edge))
            return tile;
    }
    return nullptr;
}

void VertToHex::Add(host::Vec3 pos, HexTile& tile) {
    Set& here = GetHash(pos);
    for (HexTile* other : here) {
        if (other == &tile)
            return;
        other->AddNeighbour(tile);
        tile.AddNeighbour(*other);
    }
    here.push_back(&tile);
}

}  // namespace annelid
