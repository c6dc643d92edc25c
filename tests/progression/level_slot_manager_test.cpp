#include "progression/level_slot_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "flow/game_state.h"
#include "host/core/physics.h"
#include "host/core/scene.h"
#include "host/core/transform.h"
#include "host/input/input_service.h"
#include "host/input/scripted_input.h"
#include "host/render/camera.h"
#include "input/global_input.h"
#include "progression/level_slot.h"

namespace annelid::testing {
namespace {

using host::Vec2;
using host::Vec3;

// A camera at the origin looking along +z at three slots in a row (A open,
// B locked, C open) and the manager with its selector, sounds counted.
class SlotChooser : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 64.0;

    void SetUp() override {
        GlobalInput::RestoreStartValues();
        scene.NewObject("global input").AddComponent<GlobalInput>();
        host::GameObject& eye = scene.NewObject("Camera");
        eye.SetTag(std::string(host::Camera::kMainCameraTag));
        camera = &eye.AddComponent<host::Camera>();
        camera->SetPixelSize(200, 100);
        a = &AddSlot("A", Vec3(0, 0, 5), true);
        b = &AddSlot("B", Vec3(1.5f, 0, 5), false);
        c = &AddSlot("C", Vec3(-1.5f, 0, 5), true);
        selector = &scene.NewObject("Selector");
        host::GameObject& owner = scene.NewObject("Game manager");
        state = &owner.AddComponent<GameStateManager>();
        manager = &owner.AddComponent<LevelSlotManager>();
        manager->selector = selector;
        manager->selectedEffect = [this](float volume) { selectedSounds.push_back(volume); };
        manager->pressedEffect = [this](float volume) { pressedSounds.push_back(volume); };
        manager->LoadLevel = [this](LevelSlot& slot) { loads.push_back(&slot); };
        // Nothing reads input yet: the first frame only starts the components.
        manager->updateInput = false;
        scene.Step(kFrame);
        manager->updateInput = true;
    }
    void TearDown() override { GlobalInput::RestoreStartValues(); }

    LevelSlot& AddSlot(const char* name, Vec3 at, bool unlocked) {
        host::GameObject& object = scene.NewObject(name);
        object.transform().SetPosition(at);
        object.AddComponent<host::SphereCollider>().radius = 0.4f;
        LevelSlot& slot = object.AddComponent<LevelSlot>();
        slot.info->unlocked = unlocked;
        return slot;
    }
    Vec2 PixelOf(const LevelSlot& slot) const {
        const Vec3 p = camera->WorldToScreenPoint(slot.transform().Position());
        return {p.x, p.y};
    }
    Vec3 Scale() const { return selector->transform().LocalScale(); }

    host::Scene scene;
    host::Camera* camera = nullptr;
    LevelSlot* a = nullptr;
    LevelSlot* b = nullptr;
    LevelSlot* c = nullptr;
    host::GameObject* selector = nullptr;
    GameStateManager* state = nullptr;
    LevelSlotManager* manager = nullptr;
    std::vector<float> selectedSounds;
    std::vector<float> pressedSounds;
    std::vector<LevelSlot*> loads;
};

TEST_F(SlotChooser, TheFirstFrameFindsTheCameraAndHidesTheSelector) {
    EXPECT_EQ(manager->cam, camera);
    EXPECT_EQ(manager->gameStateManager, state);
    EXPECT_EQ(Scale(), Vec3(0.0f));
    EXPECT_EQ(manager->currentSlot(), nullptr);
}

TEST_F(SlotChooser, PointingAtASlotMakesItCurrentWithTheSelectorOnItAndOneSound) {
    manager->Select(PixelOf(*a), false);
    EXPECT_EQ(manager->currentSlot(), a);
    EXPECT_EQ(selector->transform().Position(), a->transform().Position());
    EXPECT_EQ(selectedSounds, std::vector<float>{1.0f});
    EXPECT_EQ(Scale(), Vec3(0.0f)) << "it grows back in the animation";
    EXPECT_TRUE(loads.empty());
}

TEST_F(SlotChooser, MovingFromAToLockedBKeepsAAndEmptySpaceClears) {
    manager->Select(PixelOf(*a), false);
    manager->Select(PixelOf(*b), false);
    EXPECT_EQ(manager->currentSlot(), a);
    EXPECT_EQ(selectedSounds.size(), 1u);
    manager->Select(Vec2(5, 95), false);
    EXPECT_EQ(manager->currentSlot(), nullptr);
    EXPECT_EQ(Scale(), Vec3(0.0f));
}

TEST_F(SlotChooser, SelectOnALockedSlotDoesNothing) {
    manager->Select(PixelOf(*b), true);
    EXPECT_EQ(manager->currentSlot(), nullptr);
    EXPECT_TRUE(selectedSounds.empty());
    EXPECT_TRUE(pressedSounds.empty());
    EXPECT_TRUE(loads.empty());
}

TEST_F(SlotChooser, ReselectingTheCurrentSlotNeitherReplaysTheSoundNorResetsTheScale) {
    manager->Select(PixelOf(*a), false);
    for (int i = 0; i < 20; ++i)
        scene.Step(kFrame);  // the middle of the screen is on A as well
    const Vec3 grown = Scale();
    ASSERT_GT(grown.x, 0.5f);
    manager->Select(PixelOf(*a), false);
    EXPECT_EQ(selectedSounds.size(), 1u);
    EXPECT_EQ(Scale(), grown);
}

TEST_F(SlotChooser, ChoosingSetsFullSizeAtOnceThenTheSelectorRelaxesToItsBreath) {
    manager->Select(PixelOf(*c), true);
    EXPECT_EQ(manager->currentSlot(), c);
    EXPECT_EQ(Scale(), Vec3(1.0f));
    EXPECT_EQ(pressedSounds, std::vector<float>{1.0f});
    EXPECT_EQ(loads, std::vector<LevelSlot*>{c});
    manager->updateInput = false;
    for (int i = 0; i < 64; ++i)
        scene.Step(kFrame);
    const float t = static_cast<float>(scene.time().time);
    const float breath = 0.8f + 0.1f * std::cos(5.0f * t);
    EXPECT_NEAR(Scale().x, breath, 0.05f);
    EXPECT_NEAR(Scale().y, breath, 0.05f);
    EXPECT_FLOAT_EQ(Scale().z, 1.0f);
    // Forward points from the world origin at the slot; it spins about that axis.
    EXPECT_NEAR(glm::dot(selector->transform().Forward(), glm::normalize(c->transform().Position())), 1.0f,
                1e-4f);
}

TEST_F(SlotChooser, KeysAndGamepadsSelectWhatIsUnderTheMiddleOfTheScreen) {
    GlobalInput::mouse = false;
    scene.Step(kFrame);
    EXPECT_EQ(manager->currentSlot(), a);
    // Turning the view brings C under the middle.
    camera->transform().SetRotation(host::LookRotation(c->transform().Position()));
    scene.Step(kFrame);
    EXPECT_EQ(manager->currentSlot(), c);
}

TEST_F(SlotChooser, ThePointerIsFollowedAndItsSelectChoosesTheSlot) {
    host::ScriptedInput script(Vec2(200, 100));
    host::InputService service(scene, script);
    GlobalInput::mouse = true;
    script.Next().MoveMouseTo(PixelOf(*c));
    scene.Step(kFrame);
    EXPECT_EQ(manager->currentSlot(), c);
    EXPECT_TRUE(loads.empty());
    GlobalInput::GetActionState(InputAction::Select).Pressing = 1.0f;
    scene.Step(kFrame);
    EXPECT_EQ(loads, std::vector<LevelSlot*>{c});
}

TEST_F(SlotChooser, AMenuInFrontStopsSelectionButNotTheAnimation) {
    manager->Select(PixelOf(*a), false);
    state->UpdateState(UIState::UI, GameState::Menu);
    EXPECT_FALSE(manager->updateInput);
    GlobalInput::mouse = false;
    camera->transform().SetRotation(host::LookRotation(c->transform().Position()));
    scene.Step(kFrame);
    EXPECT_EQ(manager->currentSlot(), a);
    EXPECT_GT(Scale().x, 0.0f);
    state->UpdateState(UIState::Disabled, GameState::Menu);
    EXPECT_TRUE(manager->updateInput);
}

TEST_F(SlotChooser, SwitchedOffItKeepsTheCurrentSlotForMarkComplete) {
    manager->Select(PixelOf(*a), true);
    manager->SetEnabled(false);
    GlobalInput::mouse = false;
    camera->transform().SetRotation(host::LookRotation(c->transform().Position()));
    scene.Step(kFrame);
    EXPECT_EQ(manager->currentSlot(), a);
    int completions = 0;
    a->OnComplete.Add(this, [&] { ++completions; });
    manager->MarkComplete();
    EXPECT_TRUE(a->info->complete);
    EXPECT_EQ(completions, 1);
}

TEST_F(SlotChooser, SetCurrentSlotRefusesALockedSlotAndClearsWithNone) {
    manager->SetCurrentSlot(b);
    EXPECT_EQ(manager->currentSlot(), nullptr);
    manager->SetCurrentSlot(a);
    EXPECT_EQ(manager->currentSlot(), a);
    manager->SetCurrentSlot(nullptr);
    EXPECT_EQ(manager->currentSlot(), nullptr);
    EXPECT_EQ(selectedSounds.size(), 1u) << "clearing plays nothing";
    manager->MarkComplete();
    EXPECT_FALSE(a->info->complete);
}

}  // namespace
}  // namespace annelid::testing
