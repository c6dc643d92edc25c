#include "host/render/null_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "host/render/shader_globals.h"
#include "scene_helpers.h"

namespace annelid::testing {
namespace {

using namespace host;

// Matches cameras by address and sorts the names, so callers compare which objects were drawn, not
// in what order. A test of draw order has to read the draws directly.
std::vector<std::string> NamesDrawnBy(const NullRenderer& renderer, const Camera* camera) {
    std::vector<std::string> names;
    for (const RecordedDraw& draw : renderer.LastFrame().draws) {
        if (draw.camera == camera)
            names.push_back(draw.objectName);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A level camera drawing layers 0 and 3, and a menu camera over it drawing layer 5.
class TwoCameras : public ::testing::Test {
protected:
    void SetUp() override {
        material = std::make_shared<Material>();
        // The menu camera is added first yet must draw second, so the pass order can only come
        // from depth. The game camera keeps its default depth, which has to stay below 1.
        menu = &AddCamera(scene, "MenuCamera", Vec3(0, 0, -10), Vec3(0.0f));
        menu->cullingMask = 1u << 5;
        menu->depth = 1.0f;
        menu->clearFlags = CameraClearFlags::Depth;
        game = &AddCamera(scene, "GameCamera", Vec3(0, 0, -10), Vec3(0.0f));
        game->cullingMask = (1u << 0) | (1u << 3);
        game->backgroundColor = Color{0.1f, 0.2f, 0.3f, 1.0f};
    }
    Scene scene;
    std::shared_ptr<Material> material;
    Camera* game = nullptr;
    Camera* menu = nullptr;
    NullRenderer renderer;
};

TEST_F(TwoCameras, EachCameraDrawsOnlyTheLayersOfItsMask) {
    // Layer n is drawn when bit n of the mask is set. The game mask has bits 0 and 3, the menu
    // mask has bit 5, and layer 7 is in neither, so "Ignored" must be absent from both lists.
    AddBox(scene, "Floor", Vec3(0.0f), material, Color{1, 1, 1, 1}, 0);
    AddBox(scene, "Block", Vec3(1, 0, 0), material, Color{1, 1, 1, 1}, 3);
    AddBox(scene, "Planet", Vec3(-1, 0, 0), material, Color{1, 1, 1, 1}, 5);
    AddBox(scene, "Ignored", Vec3(0, 1, 0), material, Color{1, 1, 1, 1}, 7);
    renderer.Render(scene, {320, 200, 0});

    const RecordedFrame& frame = renderer.LastFrame();
    ASSERT_EQ(frame.passes.size(), 2u);
    EXPECT_EQ(frame.passes[0].cameraName, "GameCamera") << "lower depth draws first";
    EXPECT_EQ(frame.passes[0].clearColor, game->backgroundColor);
    EXPECT_EQ(frame.passes[1].clearFlags, CameraClearFlags::Depth);
    EXPECT_EQ(NamesDrawnBy(renderer, game), (std::vector<std::string>{"Block", "Floor"}));
    EXPECT_EQ(NamesDrawnBy(renderer, menu), (std::vector<std::string>{"Planet"}));
    EXPECT_EQ(game->PixelWidth(), 320) << "cameras learn the picture's size";
}

TEST_F(TwoCameras, InactiveDisabledUnfinishedAndOutOfViewRenderersAreNotDrawn) {
    // Every box here is on layer 0, which the game camera draws, so a missing name is due to the
    // object's own condition and not to the mask.
    AddBox(scene, "Shown", Vec3(0.0f), material);
    GameObject& hidden = scene.NewObject("HiddenParent");
    hidden.SetActive(false);
    // The child itself stays active; only its parent is off. Turning the parent back on later must
    // be enough to make the child appear.
    AddBox(scene, "UnderHidden", Vec3(0.0f), material).transform().SetParent(&hidden.transform());
    AddBox(scene, "Disabled", Vec3(0.0f), material).SetEnabled(false);
    // The materials list is emptied here, while the next box is given a null material; both must
    // be skipped without a draw.
    AddBox(scene, "NoMaterial", Vec3(0.0f), nullptr).materials.clear();
    AddBox(scene, "NullMaterial", Vec3(0.0f), nullptr);
    // The camera stands at z = -10 and looks towards +z, so z = -20 lies 10 units behind it and z
    // = 2000 lies 2010 units ahead.
    AddBox(scene, "Behind", Vec3(0, 0, -20), material);
    AddBox(scene, "FarAway", Vec3(0, 0, 2000), material);
    MeshRenderer& emptied = AddBox(scene, "Emptied", Vec3(0.0f), material);
    // The filter still has a mesh, but one with no sub-meshes left to draw.
    emptied.gameObject().GetComponent<MeshFilter>()->mesh->Clear();
    AddCamera(scene, "OffCamera", Vec3(0, 0, -10), Vec3(0.0f)).SetEnabled(false);

    renderer.Render(scene, {320, 200, 0});
    EXPECT_EQ(NamesDrawnBy(renderer, game), (std::vector<std::string>{"Shown"}));
    // The menu camera has nothing on its layer and still counts as a pass, so the total is two and
    // not one.
    EXPECT_EQ(renderer.LastFrame().passes.size(), 2u) << "the disabled camera draws nothing";

    hidden.SetActive(true);
    renderer.Render(scene, {320, 200, 0});
    EXPECT_EQ(NamesDrawnBy(renderer, game), (std::vector<std::string>{"Shown", "UnderHidden"}));
}

TEST_F(TwoCameras, OpaqueDrawsAreGroupedByMaterialAndTransparentOnesComeLastFarToNear) {
    auto other = std::make_shared<Material>();
    auto glass = std::make_shared<Material>();
    glass->SetBlend(BlendMode::Transparent);
    // The two opaque materials alternate in creation order, so A1, A2, B1, B2 can only result from
    // grouping. The near glass is created before the far one for the same reason: seen from z =
    // -10 they are 8 and 13 units away.
    AddBox(scene, "A1", Vec3(-2, 0, 0), material);
    AddBox(scene, "GlassNear", Vec3(0, 0, -2), glass);
    AddBox(scene, "B1", Vec3(-1, 0, 0), other);
    AddBox(scene, "A2", Vec3(0, 0, 0), material);
    AddBox(scene, "GlassFar", Vec3(0, 0, 3), glass);
    AddBox(scene, "B2", Vec3(1, 0, 0), other);
    renderer.Render(scene, {320, 200, 0});

    std::vector<std::string> order;
    // All boxes are on layer 0, so the menu pass adds nothing and the list is the game camera's
    // order alone.
    for (const RecordedDraw& draw : renderer.LastFrame().draws)
        order.push_back(draw.objectName);
    ASSERT_EQ(order.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 4),
              (std::vector<std::string>{"A1", "A2", "B1", "B2"}));
    EXPECT_EQ(order[4], "GlassFar");
    EXPECT_EQ(order[5], "GlassNear");
}

TEST_F(TwoCameras, SubMeshesTakeTheMaterialOfTheirIndex) {
    MeshRenderer& renderer0 = AddBox(scene, "Two", Vec3(0.0f), material);
    auto mesh = renderer0.gameObject().GetComponent<MeshFilter>()->mesh;
    // Six indices are two triangles of the box, reused as valid content for sub-meshes 1 and 2.
    // With sub-mesh 0 that makes three sub-meshes against two materials.
    std::vector<uint32_t> top(mesh->Indices(0).begin(), mesh->Indices(0).begin() + 6);
    mesh->SetIndices(top, 1);
    mesh->SetIndices(top, 2);
    auto second = std::make_shared<Material>();
    renderer0.materials = {material, second};
    renderer.Render(scene, {320, 200, 0});

    auto draws = renderer.DrawsOf("Two");
    ASSERT_EQ(draws.size(), 2u) << "the third sub-mesh has no material";
    // Sorting by sub-mesh index keeps the material checks independent of the order in which the
    // two materials were drawn.
    std::sort(draws.begin(), draws.end(), [](auto* a, auto* b) { return a->subMesh < b->subMesh; });
    EXPECT_EQ(draws[0]->material, material.get());
    EXPECT_EQ(draws[1]->material, second.get());
}

TEST_F(TwoCameras, RecordsScreenEffectStatesAndGlobalColours) {
    // The globals are static and outlive a test, so they are cleared before use and again at the
    // end to keep the colour out of other tests.
    ShaderGlobals::Clear();
    ShaderGlobals::SetColor("_POWER_GRID", Color{0, 0, 1, 1});
    ScreenEffect& effect = game->gameObject().AddComponent<ScreenEffect>();
    effect.SetState(0.4f);
    renderer.Render(scene, {320, 200, 0});
    EXPECT_EQ(renderer.LastFrame().screenStates, (std::vector<float>{0.4f}));
    EXPECT_EQ(renderer.LastFrame().globals.FindColor("_POWER_GRID"), (Color{0, 0, 1, 1}));

    // A second render must replace the recorded states, giving one entry of 1.0 and not two
    // entries, while the frame count goes on to 2.
    effect.SetState(1.0f);
    renderer.Render(scene, {320, 200, 0});
    EXPECT_EQ(renderer.LastFrame().screenStates, (std::vector<float>{1.0f}));
    EXPECT_EQ(effect.EffectMaterial().Shader(), "ScreenCover");
    EXPECT_EQ(renderer.FrameCount(), 2);
    ShaderGlobals::Clear();
}

TEST_F(TwoCameras, SkinnedRenderersDrawTheirOwnMeshAndKeepWeights) {
    GameObject& lid = scene.NewObject("Eyelid");
    auto& skinned = lid.AddComponent<SkinnedMeshRenderer>();
    skinned.sharedMesh = MakeBoxMesh(Vec3(1.0f), Color{1, 1, 1, 1});
    // A blend shape needs one offset per vertex, and the box has 24.
    skinned.sharedMesh->AddBlendShape("closed", std::vector<Vec3>(24, Vec3(0, -0.5f, 0)));
    skinned.SetSharedMaterial(material);
    const uint64_t before = skinned.WeightsVersion();
    EXPECT_FALSE(skinned.HasActiveBlendShapes());
    skinned.SetBlendShapeWeight(0, 100.0f);
    // The mesh has only blend shape 0, yet a weight set at index 3 is kept and can be read back.
    // Index 9 was never set and reads as 0.
    skinned.SetBlendShapeWeight(3, 50.0f);
    EXPECT_GT(skinned.WeightsVersion(), before);
    EXPECT_TRUE(skinned.HasActiveBlendShapes());
    EXPECT_EQ(skinned.GetBlendShapeWeight(3), 50.0f);
    EXPECT_EQ(skinned.GetBlendShapeWeight(9), 0.0f);

    renderer.Render(scene, {320, 200, 0});
    ASSERT_EQ(renderer.DrawsOf("Eyelid").size(), 1u);
    EXPECT_EQ(renderer.DrawsOf("Eyelid")[0]->mesh, skinned.sharedMesh.get());
}

TEST_F(TwoCameras, ParticlesStayInWorldSpaceWhenTheEmitterMoves) {
    GameObject& emitter = scene.NewObject("Sparks");
    auto& particles = emitter.AddComponent<ParticleSystem>();
    // With no starting speed the particles stay exactly where they were emitted, so positions can
    // be compared for equality.
    particles.startSpeed = 0.0f;
    particles.startLifetime = 1.0f;
    particles.SetStartColor(Color{1, 0.5f, 0, 1});
    particles.Emit(3);
    emitter.transform().SetPosition(Vec3(5, 0, 0));
    // Particles 0 to 2 were emitted at the origin and 3 and 4 at x = 5, so the first and last
    // entries show both places.
    particles.Emit(2);
    ASSERT_EQ(particles.Particles().size(), 5u);
    EXPECT_EQ(particles.Particles()[0].position, Vec3(0.0f));
    EXPECT_EQ(particles.Particles()[4].position, Vec3(5, 0, 0));
    EXPECT_EQ(particles.Particles()[4].color, (Color{1, 0.5f, 0, 1}));

    renderer.Render(scene, {320, 200, 0});
    EXPECT_EQ(renderer.LastFrame().passes[0].particleCount, 5u);

    // One step of 1.5 s passes the 1 s lifetime of all five particles at once.
    particles.Simulate(1.5f);
    EXPECT_TRUE(particles.Particles().empty()) << "particles retire at the end of their lifetime";
}

TEST(ParticleSystem, PlayEmitsAtItsRateForItsDuration) {
    Scene scene;
    auto& particles = scene.NewObject("Dust").AddComponent<ParticleSystem>();
    particles.rateOverTime = 10.0f;
    particles.duration = 0.5f;
    particles.startLifetime = 5.0f;
    particles.Play();
    // Ten steps of 0.1 s cover 1 s, twice the duration. Emission stops after 0.5 s at 10 per
    // second, which gives 5 particles, and the 5 s lifetime keeps any from retiring before the
    // count.
    for (int i = 0; i < 10; ++i)
        particles.Simulate(0.1f);
    EXPECT_EQ(particles.Particles().size(), 5u);
    EXPECT_FALSE(particles.IsPlaying());
}

}  // namespace
}  // namespace annelid::testing
