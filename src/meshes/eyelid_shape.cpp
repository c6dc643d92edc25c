#include "meshes/eyelid_shape.h"

#include <cmath>
#include <utility>
#include <vector>

namespace annelid {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRadiansPerDegree = kPi / 180.0f;
constexpr int kRows = 6;
constexpr int kSides = 18;

// One lid: how far its edge reaches from its pole, in degrees, open and shut,
// and which pole it grows from (+1 the top, -1 the bottom).
struct Lid {
    float open;
    float shut;
    float pole;
    float radiusScale;
};

// The upper lid reaches past the middle of the eye and the lower one stops
// short of it, on a slightly smaller shell, so a closed eye shows one seam
// and no flicker where they overlap.
constexpr Lid kUpper{35.0f, 100.0f, 1.0f, 1.0f};
constexpr Lid kLower{28.0f, 86.0f, -1.0f, 0.96f};

host::Vec3 OnShell(float polarDegrees, float around, float pole) {
    const float p = polarDegrees * kRadiansPerDegree;
    return {std::sin(p) * std::cos(around), pole * std::cos(p), std::sin(p) * std::sin(around)};
}

float Around(int side) {
    return 2.0f * kPi * static_cast<float>(side) / static_cast<float>(kSides);
}

// Vertex lists of the lids with one delta list per blend shape.
struct LidGeometry {
    std::vector<host::Vec3> vertices, normals;
    std::vector<host::Color> colors;
    std::vector<uint32_t> indices;
    std::vector<host::Vec3> deltas[2];

    uint32_t Add(host::Vec3 open, host::Vec3 shut, host::Vec3 normal, int shape, host::Color color) {
        vertices.push_back(open);
        normals.push_back(normal);
        colors.push_back(color);
        deltas[shape].push_back(shut - open);
        deltas[1 - shape].push_back(host::Vec3(0.0f));
        return static_cast<uint32_t>(vertices.size() - 1);
    }

    // Quads between two rows of `kSides + 1` vertices, wound to face the way
    // their vertex normals point. The diagonals still span a quad whose one
    // side has shrunk to the pole.
    void Strip(uint32_t a, uint32_t b) {
        for (uint32_t s = 0; s < static_cast<uint32_t>(kSides); ++s) {
            uint32_t q[4] = {a + s, a + s + 1, b + s + 1, b + s};
            const host::Vec3 n = glm::cross(vertices[q[2]] - vertices[q[0]], vertices[q[3]] - vertices[q[1]]);
            if (glm::dot(n, normals[q[0]] + normals[q[2]]) < 0.0f)
                std::swap(q[1], q[3]);
            indices.insert(indices.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
        }
    }

    void AddLid(host::Vec3 centre, float eyeRadius, float lidRadius, const Lid& lid, int shape,
                host::Color color) {
        const float radius = lidRadius * lid.radiusScale;
        // Lit as it is half way through a blink, so it reads well open and shut.
        const float middle = 0.5f * (lid.open + lid.shut);
        for (int r = 0; r <= kRows; ++r) {
            const float along = static_cast<float>(r) / static_cast<float>(kRows);
            const auto row = static_cast<uint32_t>(vertices.size());
            for (int s = 0; s <= kSides; ++s) {
                const float around = Around(s);
                Add(centre + radius * OnShell(along * lid.open, around, lid.pole),
                    centre + radius * OnShell(along * lid.shut, around, lid.pole),
                    OnShell(along * middle, around, lid.pole), shape, color);
            }
            if (r > 0)
                Strip(row - static_cast<uint32_t>(kSides + 1), row);
        }
        // The lid's edge, a band from the shell in to the eyeball, gives it some
        // thickness; it faces the way the edge travels as the lid closes.
        const auto outer = static_cast<uint32_t>(vertices.size());
        for (const float r : {radius, eyeRadius}) {
            for (int s = 0; s <= kSides; ++s) {
                const float around = Around(s);
                Add(centre + r * OnShell(lid.open, around, lid.pole),
                    centre + r * OnShell(lid.shut, around, lid.pole),
                    OnShell(middle + 90.0f, around, lid.pole), shape, color);
            }
        }
        Strip(outer, outer + static_cast<uint32_t>(kSides + 1));
    }
};

}  // namespace

std::shared_ptr<host::Mesh> MakeEyelids(std::span<const host::Vec3> centres, float eyeRadius, float lidRadius,
                                        host::Color color) {
    LidGeometry g;
    for (const host::Vec3& centre : centres) {
        g.AddLid(centre, eyeRadius, lidRadius, kUpper, 0, color);
        g.AddLid(centre, eyeRadius, lidRadius, kLower, 1, color);
    }
    auto mesh = std::make_shared<host::Mesh>("eyelids");
    mesh->SetVertices(std::move(g.vertices));
    mesh->SetNormals(std::move(g.normals));
    mesh->SetColors(std::move(g.colors));
    mesh->SetIndices(std::move(g.indices));
    mesh->AddBlendShape("upper", std::move(g.deltas[0]));
    mesh->AddBlendShape("lower", std::move(g.deltas[1]));
    return mesh;
}

}  // namespace annelid
