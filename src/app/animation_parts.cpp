#include "app/animation_parts.h"

#include "meshes/mesh_builder.h"
#include "meshes/recipe_shapes.h"

namespace annelid {

namespace {

// The shape moved by `offset` and merged into one mesh, so its origin is where
// the animation scales it from.
std::shared_ptr<host::Mesh> Offset(const std::shared_ptr<host::Mesh>& shape, host::Vec3 offset) {
    MeshBuilder builder;
    builder.AddMesh(shape, offset, host::Vec3(0.0f), host::Vec3(1.0f));
    return builder.GetMesh();
}

}  // namespace

LevelAnimationParts MakeAnimationParts(const LevelStyle* style, const ClipLibrary& clips) {
    const host::Color power = style ? style->world.powerColor : host::Color{1.0f, 0.3f, 0.2f, 1.0f};
    LevelAnimationParts parts;
    parts.material = style ? style->terrainMaterial : nullptr;
    parts.laserBeam =
        Offset(MakeBeveledBox(host::Vec3(0.25f, 0.25f, 1.0f), 0.0f, power), host::Vec3(0.0f, 0.0f, 0.5f));
    // Two wings either side of a thin body that points the way it flies (+y);
    // the folded pose is a blend shape this mesh does not have yet.
    MeshBuilder wings;
    const host::Color wing{0.98f, 0.62f, 0.2f, 1.0f};
    for (const float side : {-0.15f, 0.15f}) {
        wings.AddMesh(MakeBeveledBox(host::Vec3(0.26f, 0.24f, 0.02f), 0.0f, wing),
                      host::Vec3(side, 0.0f, 0.0f), host::Vec3(0.0f), host::Vec3(1.0f));
    }
    wings.AddMesh(MakeBeveledBox(host::Vec3(0.04f, 0.3f, 0.04f), 0.0f, host::Color{0.2f, 0.15f, 0.1f, 1.0f}),
                  host::Vec3(0.0f), host::Vec3(0.0f), host::Vec3(1.0f));
    parts.butterfly = wings.GetMesh();
    parts.banner = MakeBeveledBox(host::Vec3(2.4f, 0.6f, 0.2f), 0.08f, host::Color{1.0f, 0.85f, 0.3f, 1.0f});
    parts.star = MakeSphere(0.18f, 2, 4, power);
    parts.victory = clips.Find("victory");
    return parts;
}

}  // namespace annelid
