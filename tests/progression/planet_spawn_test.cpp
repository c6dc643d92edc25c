#include "progression/planet_spawn.h"

#include <gtest/gtest.h>

#include "host/core/physics.h"
#include "host/core/registry.h"
#include "host/core/scene.h"
#include "host/core/transform.h"
#include "host/render/camera.h"
#include "host/render/mesh_filter.h"
#include "input/global_input.h"
#include "planet_fixture.h"
#include "progression/level_slot_manager.h"
#include "progression/planet_file.h"
#include "progression/planet_model.h"
#include "progression/register_progression_components.h"

namespace annelid::testing {
namespace {

class SpawnedPlanet : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterProgressionComponents(registry);
        host::LoadErrors errors;
        auto file = ParsePlanetFile(SmallPlanetText(), "planet.json", graph, errors);
        ASSERT_TRUE(file) << errors.ToString();
        model = BuildPlanet(*file, graph);
        objects = SpawnPlanet(scene, model, graph);
    }

    WorldGraph graph = SmallWorld();
    host::ComponentRegistry registry;
    host::Scene scene{&registry};
    PlanetModel model;
    PlanetObjects objects;
};

TEST_F(SpawnedPlanet, EverySlotStandsOnItsTileWithItsColliderOnTheSameObject) {
    ASSERT_EQ(objects.slots.size(), graph.slots.size());
    for (std::size_t i = 0; i < graph.slots.size(); ++i) {
        LevelSlot& slot = *objects.slots[i];
        EXPECT_EQ(slot.ID, graph.slots[i].ID);
        EXPECT_NE(slot.gameObject().GetComponent<host::Collider>(), nullptr) << "slot " << slot.ID;
        EXPECT_NE(slot.incomplete_obj, nullptr);
        EXPECT_NE(slot.complete_obj, nullptr);
        const SlotPlacement* place = model.FindSlot(slot.ID);
        ASSERT_NE(place, nullptr);
        EXPECT_EQ(slot.transform().Position(), model.TopCentre(place->tile));
        EXPECT_EQ(objects.sphere->heights[static_cast<std::size_t>(place->tile)].levelToken,
                  &slot.gameObject());
    }
    EXPECT_EQ(scene.FindAll<LevelSlot>().size(), graph.slots.size());
    // The graph's links come along.
    ASSERT_EQ(objects.slots[0]->childs.size(), 1u);
    EXPECT_EQ(objects.slots[0]->childs[0], objects.slots[1]);
}

TEST_F(SpawnedPlanet, ARayFindsASlotFromItsSideAndThePlanetHidesItFromTheOther) {
    const host::Vec3 at = objects.slots[2]->transform().Position() +
                          0.03f * glm::normalize(objects.slots[2]->transform().Position());
    const host::Vec3 out = glm::normalize(at);
    auto near = host::Raycast(scene, {out * 4.0f, -out});
    ASSERT_TRUE(near);
    EXPECT_EQ(near->collider->gameObject().GetComponent<LevelSlot>(), objects.slots[2]);
    auto far = host::Raycast(scene, {-out * 4.0f, out});
    ASSERT_TRUE(far);
    EXPECT_EQ(far->collider->gameObject().GetComponent<LevelSlot>(), nullptr);
}

TEST_F(SpawnedPlanet, ThePlanetCarriesItsDataMeshesAndAHiddenSelector) {
    ASSERT_NE(objects.sphere, nullptr);
    EXPECT_EQ(objects.sphere->heights.size(), model.tiles.size());
    EXPECT_EQ(objects.sphere->styles.size(), 2u);
    ASSERT_NE(objects.sphere->terrain, nullptr);
    EXPECT_EQ(objects.sphere->terrain->GetComponent<host::MeshFilter>()->mesh, model.terrainMesh);
    ASSERT_NE(objects.sphere->ocean, nullptr);
    ASSERT_NE(objects.sphere->levelSlots, nullptr);
    EXPECT_EQ(objects.slots[0]->transform().Parent(), objects.sphere->levelSlots);
    ASSERT_NE(objects.selector, nullptr);
    EXPECT_EQ(objects.selector->transform().LocalScale(), host::Vec3(0.0f));
    for (const char* name : {"Terrain", "Ocean", "Decorations", "Path", "Selector"})
        EXPECT_NE(scene.FindByName(name), nullptr) << name;
}

TEST_F(SpawnedPlanet, TheSlotChooserPicksTheSlotFacingTheCameraAndPutsTheSelectorOnIt) {
    LevelSlot& first = *objects.slots[0];
    const host::Vec3 out = glm::normalize(first.transform().Position());
    host::GameObject& eye = scene.NewObject("Camera");
    eye.SetTag(std::string(host::Camera::kMainCameraTag));
    eye.transform().SetPositionAndRotation(out * 3.0f, host::LookRotation(-out));
    eye.AddComponent<host::Camera>().SetPixelSize(320, 180);
    LevelSlotManager& chooser = scene.NewObject("Game manager").AddComponent<LevelSlotManager>();
    chooser.selector = objects.selector;
    GlobalInput::RestoreStartValues();  // keys: the middle of the screen
    scene.Step(1.0 / 64.0);
    scene.Step(1.0 / 64.0);
    EXPECT_EQ(chooser.currentSlot(), &first);
    EXPECT_EQ(objects.selector->transform().Position(), first.transform().Position());
    EXPECT_GT(objects.selector->transform().LocalScale().x, 0.0f);
}

TEST_F(SpawnedPlanet, ALockedSlotShowsOnlyItsStand) {
    scene.Step(1.0 / 60.0);
    LevelSlot& first = *objects.slots[0];
    LevelSlot& second = *objects.slots[1];
    EXPECT_TRUE(first.incomplete_obj->ActiveSelf());
    EXPECT_FALSE(first.complete_obj->ActiveSelf());
    EXPECT_FALSE(second.incomplete_obj->ActiveSelf());
    EXPECT_FALSE(second.complete_obj->ActiveSelf());
    EXPECT_EQ(second.transform().LocalScale(), host::Vec3(1.0f));
}

}  // namespace
}  // namespace annelid::testing
