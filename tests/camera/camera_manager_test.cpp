#include <gtest/gtest.h>

#include <algorithm>

#include "camera_fixture.h"

namespace annelid::testing {
namespace {

using Mode = CameraManager::CameraMode;

class ManagerTest : public CameraFixture {};

TEST_F(ManagerTest, ModeLayersAndBackgroundFollowTheGameState) {
    struct Case {
        GameState game;
        bool free;
        Mode mode;
        uint32_t mask;
    };
    // The free camera overrides the mode in either state, while the mask still follows the state.
    // The rows share one rig, so the last one enters the level with the free camera already on.
    const Case cases[] = {{GameState::Menu, false, Mode::ORBIT, 0x2},
                          {GameState::Level, false, Mode::FOLLOW, 0x1},
                          {GameState::Menu, true, Mode::FREE, 0x2},
                          {GameState::Level, true, Mode::FREE, 0x1}};
    for (const Case& c : cases) {
        states->UpdateState(UIState::Disabled, c.game);
        rig.manager->SetFreeCamera(c.free);
        EXPECT_EQ(rig.manager->CurrentMode(), c.mode);
        // In FREE mode both comparisons expect false, so neither controller may be left enabled.
        EXPECT_EQ(rig.follow->enabled(), c.mode == Mode::FOLLOW);
        EXPECT_EQ(rig.orbit->enabled(), c.mode == Mode::ORBIT);
        EXPECT_EQ(rig.camera->cullingMask, c.mask);
        EXPECT_EQ(rig.manager->InLevel(), c.game == GameState::Level);
    }
}

TEST_F(ManagerTest, LevelColourLastsUntilTheLevelIsLeft) {
    const host::Color map = rig.manager->defaultColor;
    EXPECT_EQ(map, (host::Color{0.1f, 0.2f, 0.3f, 1.0f}));
    states->UpdateState(UIState::Disabled, GameState::Level);
    rig.manager->UpdateStyle({0.6f, 0.8f, 0.9f, 1.0f});
    EXPECT_EQ(rig.camera->backgroundColor, (host::Color{0.6f, 0.8f, 0.9f, 1.0f}));
    // UI opening over the level changes only the UI state, so the level's colour has to stay.
    states->UpdateState(UIState::UI, GameState::Level);
    EXPECT_EQ(rig.camera->backgroundColor, (host::Color{0.6f, 0.8f, 0.9f, 1.0f}));
    states->UpdateState(UIState::Disabled, GameState::Menu);
    EXPECT_EQ(rig.camera->backgroundColor, map);
}

TEST_F(ManagerTest, LevelLoopReachesTheFollowCameraThroughItsSeam) {
    ILevelCamera& seam = *rig.manager;
    host::GameObject& head = scene.NewObject("head");
    head.transform().SetPosition({2, 0, 3});
    seam.SetWorldBounds(5, 5);
    seam.FollowObject(&head);
    EXPECT_EQ(rig.follow->Object.Get(), &head);
    EXPECT_EQ(rig.follow->position, host::Vec3(2, 0, 3));
    // Five cells run from 0 to 4, so the middle is 2 on both axes.
    EXPECT_EQ(rig.follow->center, host::Vec3(2, 0, 2));
    // Both distances are disturbed first, to show that one reset call restores the follow and the
    // orbit camera alike.
    rig.follow->distance = 12.0f;
    rig.orbit->lastDistance = 7.0f;
    seam.ResetCameras();
    EXPECT_FLOAT_EQ(rig.follow->distance, rig.follow->defaultDistance);
    EXPECT_FLOAT_EQ(rig.orbit->lastDistance, rig.orbit->defaultDistance);
}

TEST_F(ManagerTest, RigIsTheMainCameraWithItsSun) {
    EXPECT_EQ(host::Camera::Main(scene), rig.camera);
    EXPECT_NE(rig.sun, nullptr);
    EXPECT_EQ(rig.cover->material, rig.transition->material);
    EXPECT_FLOAT_EQ(rig.manager->Distance(), rig.orbit->distance);
}

}  // namespace
}  // namespace annelid::testing

namespace annelid::testing {
namespace {

TEST(CameraManagerWiring, RegistersWithTheGameStateOnceEvenWhenWiredByHand) {
    host::Scene scene;
    auto& states = scene.NewObject("game state").AddComponent<GameStateManager>();
    CameraRig rig = BuildCameraRig(scene);
    rig.manager->gameStateManager = &states;
    // Registering by hand before the first step means that anything the manager does on that step
    // meets an existing entry; the count below must still be one.
    states.AddGameStateListener(*rig.manager);
    scene.Step(1.0 / 60.0);
    EXPECT_EQ(std::count(states.listeners.begin(), states.listeners.end(), rig.manager), 1);
}

}  // namespace
}  // namespace annelid::testing
