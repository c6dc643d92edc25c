#include "progression/planet_meshes.h"

#include <algorithm>
#include <cmath>

#include "host/core/random.h"
#include "progression/flat_mesh.h"

namespace annelid {

namespace {

using host::Color;
using host::Vec3;

constexpr float kPi = 3.14159265358979f;
const Color kSeabed{0.78f, 0.72f, 0.52f, 1.0f};
const Color kEarth{0.45f, 0.33f, 0.22f, 1.0f};
const Color kPathStone{0.95f, 0.88f, 0.66f, 1.0f};

Color Scaled(Color c, float k) {
    return {std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f), std::clamp(c.b * k, 0.0f, 1.0f),
            c.a};
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A small, fixed shade per tile so neighbours of one biome tell apart.
float TileShade(int32_t id) {
    const uint32_t h = static_cast<uint32_t>(id) * 2654435761u;
    return 0.94f + 0.12f * static_cast<float>(h >> 24) / 255.0f;
}

Color TopColor(const PlanetModel& model, std::size_t i) {
    const BiomeData& data = model.heights[i];
    if (data.height <= 0)
        return kSeabed;
    const Color ground = model.styles[static_cast<std::size_t>(data.style)].groundColor;
    return Scaled(ground,
                  TileShade(static_cast<int32_t>(i)) * (0.92f + 0.06f * static_cast<float>(data.height)));
}

// At the foot of some cliffs, on the lower tile against the wall: as many as
// half the biome's share of decorated tiles.
void AddSideDecorations(const PlanetModel& model, host::Random& random, FlatMesh& mesh) {
    const GeneratorProperties& p = model.properties;
    for (std::size_t i = 0; i < model.tiles.size(); ++i) {
        const HexTile& tile = *model.tiles[i];
        const BiomeStyle& style = model.styles[static_cast<std::size_t>(model.heights[i].style)];
        const float roll = random.Range(0.0f, 1.0f);
        const float turn = random.Range(0.0f, 360.0f);
        const std::size_t n = tile.polygon.vertices.size();
        const std::size_t edge = static_cast<std::size_t>(random.Range(0, static_cast<int>(n)));
        std::shared_ptr<const host::Mesh> shape = style.GetRandomSideDecorations(random);
        if (!shape || roll >= 0.5f * style.decorationChance)
            continue;
        const Vec3 a = tile.polygon.vertices[edge];
        const Vec3 b = tile.polygon.vertices[(edge + 1) % n];
        const HexTile* below = tile.NeigbourAt(a, b);
        if (!below || model.heights[static_cast<std::size_t>(below->ID)].height >= model.heights[i].height ||
            model.heights[static_cast<std::size_t>(below->ID)].height <= 0 ||
            model.decorated[static_cast<std::size_t>(below->ID)])
            continue;
        const Vec3 foot = glm::normalize(glm::mix((a + b) * 0.5f, below->center, 0.3f));
        const Vec3 at = foot * (model.TopRadius(below->ID) + p.modelScaleYOffset);
        const host::Quat rotation = host::FromToRotation(Vec3(0.0f, 1.0f, 0.0f), foot) *
                                    host::AngleAxis(p.modelAngleOffset + turn, Vec3(0.0f, 1.0f, 0.0f));
        mesh.Append(*shape, host::TRS(at, rotation, Vec3(p.modelScaleFactor * 0.8f)));
    }
}

}  // namespace

float SeaRadius(const GeneratorProperties& properties) {
    return 1.0f + 0.5f * properties.modelHeightScale;
}

std::shared_ptr<host::Mesh> BuildTerrainMesh(const PlanetModel& model) {
    FlatMesh mesh;
    mesh.Reserve(model.tiles.size() * 12);
    for (std::size_t i = 0; i < model.tiles.size(); ++i) {
        const HexTile& tile = *model.tiles[i];
        const float radius = model.TopRadius(static_cast<int32_t>(i));
        const Color top = TopColor(model, i);
        mesh.AddFan(tile.center * radius, tile.scaledVertices, top);
        const Color wall = Scaled(Mix(top, kEarth, 0.45f), 0.75f);
        const std::size_t n = tile.polygon.vertices.size();
        for (std::size_t e = 0; e < n; ++e) {
            const Vec3 a = tile.polygon.vertices[e];
            const Vec3 b = tile.polygon.vertices[(e + 1) % n];
            const HexTile* across = tile.NeigbourAt(a, b);
            if (!across)
                continue;
            const float below = model.TopRadius(across->ID);
            if (below >= radius)
                continue;
            mesh.AddQuadFacing(a * radius, b * radius, b * below, a * below, (a + b) * 0.5f - tile.center,
                               wall);
        }
    }
    return mesh.Build("Planet terrain");
}

std::shared_ptr<host::Mesh> BuildOceanMesh(const PlanetModel& model) {
    const float radius = SeaRadius(model.properties);
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<uint32_t> indices;
    for (const auto& tile : model.tiles) {
        const uint32_t centre = static_cast<uint32_t>(vertices.size());
        vertices.push_back(tile->center * radius);
        normals.push_back(tile->center);
        const std::size_t n = tile->polygon.vertices.size();
        for (const Vec3& corner : tile->polygon.vertices) {
            vertices.push_back(glm::normalize(corner) * radius);
            normals.push_back(glm::normalize(corner));
        }
        for (std::size_t e = 0; e < n; ++e) {
            indices.push_back(centre);
            indices.push_back(centre + 1 + static_cast<uint32_t>(e));
            indices.push_back(centre + 1 + static_cast<uint32_t>((e + 1) % n));
        }
    }
    auto mesh = std::make_shared<host::Mesh>("Planet ocean");
    const std::size_t count = vertices.size();
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetColors(std::vector<Color>(count, Color{0.22f, 0.5f, 0.78f, 1.0f}));
    mesh->SetIndices(std::move(indices));
    return mesh;
}

std::shared_ptr<host::Mesh> BuildDecorationMesh(const PlanetModel& model, uint64_t seed) {
    FlatMesh mesh;
    // A stream of its own, so the placements do not move when the planet's own draws change.
    host::Random random(seed ^ 0x5EEDDECull);
    const GeneratorProperties& p = model.properties;
    for (std::size_t i = 0; i < model.tiles.size(); ++i) {
        const float turn = random.Range(0.0f, 360.0f);
        const float size = random.Range(0.85f, 1.2f);
        const float dx = random.Range(-0.2f, 0.2f);
        const float dz = random.Range(-0.2f, 0.2f);
        if (!model.decorated[i] || model.heights[i].selectedTop < 0)
            continue;
        const BiomeStyle& style = model.styles[static_cast<std::size_t>(model.heights[i].style)];
        const auto& shape = style.topDecorations[static_cast<std::size_t>(model.heights[i].selectedTop)];
        const HexTile& tile = *model.tiles[i];
        const Vec3 up = tile.center;
        const float radius = model.TopRadius(static_cast<int32_t>(i));
        // Off the middle a little, toward two of the corners, so rows of trees do not line up.
        const Vec3 spread =
            (tile.polygon.vertices[0] - tile.center) * dx + (tile.polygon.vertices[1] - tile.center) * dz;
        const Vec3 at = glm::normalize(tile.center + spread) * (radius + p.modelScaleYOffset);
        const host::Quat rotation = host::FromToRotation(Vec3(0.0f, 1.0f, 0.0f), up) *
                                    host::AngleAxis(p.modelAngleOffset + turn, Vec3(0.0f, 1.0f, 0.0f));
        mesh.Append(*shape, host::TRS(at, rotation, Vec3(p.modelScaleFactor * size)));
    }
    AddSideDecorations(model, random, mesh);
    return mesh.Build("Planet decorations");
}

std::shared_ptr<host::Mesh> BuildPathMesh(const PlanetModel& model) {
    FlatMesh mesh;
    constexpr float kLift = 0.004f;
    std::vector<bool> stone(model.tiles.size(), false);
    for (const std::vector<int32_t>& path : model.paths) {
        for (std::size_t k = 1; k + 1 < path.size(); ++k)
            stone[static_cast<std::size_t>(path[k])] = true;
    }
    for (std::size_t i = 0; i < model.tiles.size(); ++i) {
        if (!stone[i])
            continue;
        const HexTile& tile = *model.tiles[i];
        const float radius = model.TopRadius(static_cast<int32_t>(i)) + kLift;
        std::vector<Vec3> outline;
        for (const Vec3& corner : tile.polygon.vertices)
            outline.push_back(glm::normalize(glm::mix(tile.center, glm::normalize(corner), 0.42f)) * radius);
        mesh.AddFan(tile.center * radius, outline, kPathStone);
    }
    for (const std::vector<int32_t>& path : model.paths) {
        for (std::size_t k = 0; k + 1 < path.size(); ++k) {
            const HexTile& from = *model.tiles[static_cast<std::size_t>(path[k])];
            const HexTile& to = *model.tiles[static_cast<std::size_t>(path[k + 1])];
            const float rFrom = model.TopRadius(from.ID) + kLift;
            const float rTo = model.TopRadius(to.ID) + kLift;
            const Vec3 middle = glm::normalize(from.center + to.center);
            const Vec3 side = glm::normalize(glm::cross(to.center - from.center, middle)) *
                              (0.16f * glm::distance(from.center, to.center));
            auto strip = [&](Vec3 p, Vec3 q, float radius) {
                mesh.AddQuadFacing(glm::normalize(p - side) * radius, glm::normalize(q - side) * radius,
                                   glm::normalize(q + side) * radius, glm::normalize(p + side) * radius,
                                   middle, kPathStone);
            };
            strip(from.center, middle, rFrom);
            strip(middle, to.center, rTo);
            if (rFrom != rTo) {
                const Vec3 m = middle;
                const Vec3 s = glm::normalize(side) * glm::length(side);
                mesh.AddQuadFacing((m - s) * rFrom, (m + s) * rFrom, (m + s) * rTo, (m - s) * rTo,
                                   rFrom > rTo ? to.center - from.center : from.center - to.center,
                                   Scaled(kPathStone, 0.8f));
            }
        }
    }
    return mesh.Build("Planet path");
}

std::shared_ptr<host::Mesh> SlotStandMesh() {
    FlatMesh mesh;
    AddFrustum(mesh, -0.01f, 0.05f, 0.018f, 0.044f, 6, {0.64f, 0.62f, 0.6f, 1.0f}, 0.5f);
    return mesh.Build("Slot stand");
}

std::shared_ptr<host::Mesh> SlotOpenMesh() {
    FlatMesh mesh;
    AddFrustum(mesh, 0.017f, 0.036f, 0.021f, 0.032f, 6, {0.4f, 0.85f, 1.0f, 1.0f}, 0.5f);
    AddBipyramid(mesh, Vec3(0.0f, 0.06f, 0.0f), 0.016f, 0.022f, 0.022f, 4, {0.55f, 0.92f, 1.0f, 1.0f});
    return mesh.Build("Slot open");
}

std::shared_ptr<host::Mesh> SlotDoneMesh() {
    FlatMesh mesh;
    const Color gold{1.0f, 0.78f, 0.22f, 1.0f};
    AddFrustum(mesh, 0.017f, 0.036f, 0.021f, 0.032f, 6, gold, 0.5f);
    AddFrustum(mesh, 0.02f, 0.004f, 0.085f, 0.003f, 5, {0.5f, 0.4f, 0.3f, 1.0f});
    const Vec3 top(0.003f, 0.085f, 0.0f);
    const Vec3 tip(0.042f, 0.072f, 0.0f);
    const Vec3 low(0.003f, 0.058f, 0.0f);
    mesh.AddTriangle(top, low, tip, gold);
    mesh.AddTriangle(top, tip, low, gold);
    return mesh.Build("Slot done");
}

std::shared_ptr<host::Mesh> SelectorMesh() {
    FlatMesh mesh;
    constexpr int kSides = 6;
    constexpr float kOuter = 0.075f;
    constexpr float kInner = 0.058f;
    constexpr float kLift = 0.026f;
    const Color color{1.0f, 0.62f, 0.15f, 1.0f};
    for (int i = 0; i < kSides; ++i) {
        const float a0 = 2.0f * kPi * static_cast<float>(i) / kSides;
        const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / kSides;
        const Vec3 o0(kOuter * std::cos(a0), kOuter * std::sin(a0), kLift);
        const Vec3 o1(kOuter * std::cos(a1), kOuter * std::sin(a1), kLift);
        const Vec3 i0(kInner * std::cos(a0), kInner * std::sin(a0), kLift);
        const Vec3 i1(kInner * std::cos(a1), kInner * std::sin(a1), kLift);
        mesh.AddQuadFacing(i0, o0, o1, i1, Vec3(0.0f, 0.0f, 1.0f), color);
        const Vec3 down(0.0f, 0.0f, -0.008f);
        mesh.AddQuadFacing(o0, o1, o1 + down, o0 + down, o0 + o1, Scaled(color, 0.8f));
    }
    return mesh.Build("Selector");
}

}  // namespace annelid
