#include "meshes/butterfly_shape.h"

#include <array>
#include <cmath>
#include <vector>

#include "meshes/mesh_builder.h"
#include "meshes/recipe_shapes.h"

namespace annelid {

namespace {

constexpr float kThickness = 0.012f;
// Half the body's width: vertices further out belong to a wing.
constexpr float kBodyHalfWidth = 0.02f;
// How far up a folded wing stands; short of 90 so the two never cut through each other.
constexpr float kFoldDegrees = 80.0f;

// A flat wing panel from a convex outline in the x-y plane (x out from the
// body, y toward the head), `kThickness` thick about z = 0.
std::shared_ptr<host::Mesh> Panel(std::span<const host::Vec2> outline, host::Color color) {
    // The extrusion raises its outline's second coordinate as -y after the quarter turn about x.
    std::vector<host::Vec2> flipped;
    for (const host::Vec2& p : outline)
        flipped.push_back({p.x, -p.y});
    MeshBuilder turned;
    turned.AddMesh(MakeExtrusion(flipped, kThickness, color), host::Vec3(0.0f, 0.0f, -0.5f * kThickness),
                   host::Vec3(90.0f, 0.0f, 0.0f), host::Vec3(1.0f));
    return turned.GetMesh();
}

}  // namespace

std::shared_ptr<host::Mesh> MakeButterfly(host::Color wing, host::Color spots, host::Color body) {
    const std::array<host::Vec2, 6> forewing{
        {{0.02f, 0.02f}, {0.1f, 0.13f}, {0.22f, 0.19f}, {0.31f, 0.15f}, {0.29f, 0.05f}, {0.14f, -0.01f}}};
    const std::array<host::Vec2, 5> hindwing{
        {{0.02f, -0.005f}, {0.17f, -0.02f}, {0.21f, -0.1f}, {0.14f, -0.19f}, {0.05f, -0.14f}}};
    const std::array<host::Vec2, 4> spot{{{0.2f, 0.1f}, {0.25f, 0.14f}, {0.28f, 0.11f}, {0.24f, 0.07f}}};
    MeshBuilder builder;
    // The right wing as drawn, the left one turned half round the body's axis.
    for (const float turn : {0.0f, 180.0f}) {
        const host::Vec3 rot(0.0f, turn, 0.0f);
        builder.AddMesh(Panel(forewing, wing), host::Vec3(0.0f), rot, host::Vec3(1.0f));
        builder.AddMesh(Panel(hindwing, wing), host::Vec3(0.0f), rot, host::Vec3(1.0f));
        // Slightly proud of the wing on both faces.
        builder.AddMesh(Panel(spot, spots), host::Vec3(0.0f), rot, host::Vec3(1.0f, 1.0f, 1.6f));
    }
    builder.AddMesh(MakeCylinder(kBodyHalfWidth, 0.012f, 0.3f, 8, body), host::Vec3(0.0f, -0.02f, 0.0f),
                    host::Vec3(0.0f), host::Vec3(1.0f));
    builder.AddMesh(MakeSphere(kBodyHalfWidth, 4, 8, body), host::Vec3(0.0f, 0.14f, 0.0f), host::Vec3(0.0f),
                    host::Vec3(1.0f));
    std::shared_ptr<host::Mesh> mesh = builder.GetMesh();
    mesh->SetName("butterfly");

    // Each wing turns up about the body's axis; the body stays.
    const float c = std::cos(glm::radians(kFoldDegrees)), s = std::sin(glm::radians(kFoldDegrees));
    std::vector<host::Vec3> fold;
    for (const host::Vec3& v : mesh->Vertices()) {
        if (std::abs(v.x) <= kBodyHalfWidth + 1e-4f) {
            fold.push_back(host::Vec3(0.0f));
            continue;
        }
        const float side = v.x > 0.0f ? 1.0f : -1.0f;
        const host::Vec3 folded(v.x * c - side * v.z * s, v.y, side * v.x * s + v.z * c);
        fold.push_back(folded - v);
    }
    mesh->AddBlendShape("fold", std::move(fold));
    return mesh;
}

}  // namespace annelid
