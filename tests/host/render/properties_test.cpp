#include <gtest/gtest.h>

#include "host/render/null_renderer.h"
#include "host/render/resolved_properties.h"
#include "host/render/shader_globals.h"
#include "scene_helpers.h"

namespace annelid::testing {
namespace {

using namespace host;

TEST(PropertyBlock, SettingABlockMergesKeyByKey) {
    Scene scene;
    auto material = std::make_shared<Material>();
    MeshRenderer& renderer = AddBox(scene, "Crystal", Vec3(0.0f), material);

    // The three blocks hold different keys on purpose. If setting a block replaced the old one,
    // the last call would leave only _Active and lose _Color and _SEL.
    PropertyBlock active;
    active.SetFloat("_Active", 1.0f);
    renderer.SetPropertyBlock(active);
    PropertyBlock tint;
    tint.SetColor("_Color", Color{1, 0, 0, 1});
    tint.SetFloat("_SEL", 0.5f);
    renderer.SetPropertyBlock(tint);
    PropertyBlock dim;
    dim.SetFloat("_Active", 0.25f);
    renderer.SetPropertyBlock(dim);

    PropertyBlock now;
    renderer.GetPropertyBlock(now);
    EXPECT_EQ(now.GetFloat("_Active"), 0.25f) << "a later value for the same key wins";
    EXPECT_EQ(now.GetColor("_Color"), (Color{1, 0, 0, 1})) << "other keys survive";
    EXPECT_EQ(now.GetFloat("_SEL"), 0.5f);

    renderer.ClearPropertyBlock();
    EXPECT_TRUE(renderer.PropertyValues().IsEmpty());
}

TEST(PropertyBlock, ValuesResolveFromRendererThenMaterialThenGlobals) {
    ShaderGlobals::Clear();
    Scene scene;
    auto material = std::make_shared<Material>();
    MeshRenderer& renderer = AddBox(scene, "Button", Vec3(0.0f), material);
    const Color powerGlobal{1, 1, 0, 1}, powerMaterial{0, 1, 1, 1}, powerOwn{1, 0, 1, 1};

    // With no value in any of the sources the result is an empty optional, not a default colour.
    EXPECT_FALSE(ResolveColor(&renderer, *material, "_POWER").has_value());
    // The sources are filled from weakest to strongest, so each new value has to override the one
    // found just before. In the opposite order the later steps would show nothing.
    ShaderGlobals::SetColor("_POWER", powerGlobal);
    EXPECT_EQ(ResolveColor(&renderer, *material, "_POWER"), powerGlobal);
    material->SetColor("_POWER", powerMaterial);
    EXPECT_EQ(ResolveColor(&renderer, *material, "_POWER"), powerMaterial);
    PropertyBlock own;
    own.SetColor("_POWER", powerOwn);
    renderer.SetPropertyBlock(own);
    EXPECT_EQ(ResolveColor(&renderer, *material, "_POWER"), powerOwn);
    EXPECT_EQ(ResolveColor(&renderer, *material, "_Color"), (Color{1, 1, 1, 1})) << "materials start white";
    ShaderGlobals::Clear();
}

TEST(Material, WritingASharedMaterialChangesEveryRendererUsingIt) {
    Scene scene;
    auto shared = std::make_shared<Material>();
    AddBox(scene, "A", Vec3(-1, 0, 0), shared);
    AddBox(scene, "B", Vec3(1, 0, 0), shared);
    PropertyBlock own;
    own.SetColor("_Color", Color{0, 0, 1, 1});
    AddBox(scene, "C", Vec3(0, 1, 0), shared).SetPropertyBlock(own);
    AddCamera(scene, "Camera", Vec3(0, 0, -6), Vec3(0.0f));
    NullRenderer renderer;

    // The colour is written after the boxes were built, so A and B turn green only if the draw
    // reads the material at render time.
    shared->SetColor(Color{0, 1, 0, 1});
    renderer.Render(scene, {64, 64, 0});

    // at(0) throws if the object was not drawn, so a missing draw fails the test instead of
    // reading past the end.
    EXPECT_EQ(renderer.DrawsOf("A").at(0)->GetColor("_Color"), (Color{0, 1, 0, 1}));
    EXPECT_EQ(renderer.DrawsOf("B").at(0)->GetColor("_Color"), (Color{0, 1, 0, 1}));
    EXPECT_EQ(renderer.DrawsOf("C").at(0)->GetColor("_Color"), (Color{0, 0, 1, 1})) << "its own value wins";
    EXPECT_EQ(renderer.DrawsOf("A").at(0)->material, shared.get());

    Material copy(*shared);
    copy.SetColor(Color{1, 0, 0, 1});
    EXPECT_EQ(shared->GetColor(), (Color{0, 1, 0, 1})) << "a copied material is independent";
    EXPECT_NE(copy.Id(), shared->Id());
}

}  // namespace
}  // namespace annelid::testing
