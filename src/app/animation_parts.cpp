#include "app/animation_parts.h"

#include <memory>

#include "meshes/butterfly_shape.h"
#include "meshes/mesh_builder.h"
#include "meshes/ray_shapes.h"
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

// Part of the way from `color` to white: light reads hotter than the paint of the machines.
host::Color Whiter(host::Color color, float t) {
    return {color.r + (1.0f - color.r) * t, color.g + (1.0f - color.g) * t, color.b + (1.0f - color.b) * t,
            1.0f};
}

// The height of the laser link's gem and of the wireless antenna's tip in their meshes.
constexpr float kLinkGemHeight = 0.55f;
constexpr float kAntennaHeight = 0.8f;

constexpr host::Color kCutterRed{1.0f, 0.12f, 0.18f, 1.0f};
constexpr host::Color kCutterCore{1.0f, 0.93f, 0.9f, 1.0f};

}  // namespace

LevelAnimationParts MakeAnimationParts(const LevelStyle* style, const ClipLibrary& clips) {
    const host::Color power = style ? style->world.powerColor : host::Color{1.0f, 0.3f, 0.2f, 1.0f};
    LevelAnimationParts parts;
    parts.material = style ? style->terrainMaterial : nullptr;
    parts.glowMaterial = std::make_shared<host::Material>("Unlit", "glow");
    const host::Color ray = Whiter(power, 0.2f);
    // The cutter's ray burns: hot red with a white-hot edge along its top, nothing like the power's beams.
    {
        MeshBuilder cutter;
        cutter.AddMesh(MakeRod(host::Vec3(0.0f), host::Vec3(0.0f, 0.0f, 1.0f), 0.14f, kCutterRed),
                       host::Vec3(0.0f), host::Vec3(0.0f), host::Vec3(1.0f));
        cutter.AddMesh(MakeRod(host::Vec3(0.0f), host::Vec3(0.0f, 0.0f, 1.0f), 0.05f, kCutterCore),
                       host::Vec3(0.0f, 0.06f, 0.0f), host::Vec3(0.0f), host::Vec3(1.0f));
        parts.laserBeam = cutter.GetMesh();
    }
    parts.linkBeam =
        MakeRod(host::Vec3(0.0f, 0.0f, kLinkGemHeight), host::Vec3(0.0f, 1.0f, kLinkGemHeight), 0.1f, ray);
    parts.linkBeamSide = MakeRod(host::Vec3(0.0f, 0.18f, kLinkGemHeight),
                                 host::Vec3(0.0f, 0.34f, kLinkGemHeight), 0.13f, power);
    parts.wireBolt =
        Offset(MakeZigZag(5, 0.09f, 0.055f, Whiter(power, 0.25f)), host::Vec3(0.0f, 0.0f, kAntennaHeight));
    parts.wireBlob =
        Offset(MakeSphere(0.14f, 6, 10, Whiter(power, 0.2f)), host::Vec3(0.0f, kAntennaHeight, 0.0f));
    // White with dark tips: no worm wears it, so a butterfly is never taken for a worm.
    parts.butterfly =
        MakeButterfly(host::Color{0.97f, 0.97f, 0.94f, 1.0f}, host::Color{0.16f, 0.16f, 0.2f, 1.0f},
                      host::Color{0.2f, 0.18f, 0.16f, 1.0f});
    parts.butterflyHeight = 3.0f;
    // A slow swell, each segment a quarter second behind the one before: the worm breathes.
    parts.wormBob =
        host::AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {0.6f, 0.05f, 0.0f, 0.0f}, {1.2f, 0.0f, 0.0f, 0.0f}});
    parts.wormBob.preWrapMode = host::WrapMode::Loop;
    parts.wormBob.postWrapMode = host::WrapMode::Loop;
    // Narrower by a few hundredths while shoved, back to its size as it lands.
    parts.pushSquash = host::AnimationCurve(
        {{0.0f, 1.0f, 0.0f, 0.0f}, {0.4f, 0.93f, 0.0f, 0.0f}, {1.0f, 0.95f, 0.0f, 0.0f}});
    parts.banner = MakeBeveledBox(host::Vec3(2.4f, 0.6f, 0.2f), 0.08f, host::Color{1.0f, 0.85f, 0.3f, 1.0f});
    parts.star = MakeSphere(0.18f, 2, 4, power);
    parts.victory = clips.Find("victory");
    return parts;
}

}  // namespace annelid
