#include <gtest/gtest.h>

#include "flow/game_flow_fixture.h"
#include "host/core/scene.h"

namespace annelid::testing {
namespace {

// Where a cut-scene is, frame by frame, in what the player sees of it.
struct ScenePhase {
    AnimationSceneManager::Phase phase;
    bool mapShown;
    bool choosing;
    bool cameraFree;
    bool operator==(const ScenePhase&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ScenePhase& p) {
    return out << static_cast<int>(p.phase) << " map=" << p.mapShown << " choosing=" << p.choosing
               << " free=" << p.cameraFree;
}

TEST_F(GameFlowTest, ACutSceneTakesTheCameraHidesTheMapAndGivesEverythingBack) {
    Open();
    host::GameObject* map = world->map();
    ASSERT_NE(map, nullptr);
    host::Transform* camera = world->camera()->CameraTransform();
    host::Transform* cameraParent = camera->Parent();
    std::vector<ScenePhase> seen;
    bool anchored = false;
    bool ownLight = false;
    RunUntil(
        [&] {
            const ScenePhase now{world->scenes().CurrentPhase(), map->ActiveSelf(),
                                 world->selection().Processing(), world->camera()->free_camera};
            if (seen.empty() || seen.back() != now)
                seen.push_back(now);
            if (now.phase == AnimationSceneManager::Phase::Running) {
                anchored =
                    anchored || (camera->Parent() && camera->Parent()->gameObject().Name() == "CameraAnchor");
                host::GameObject* sun = world->scene().FindByName("Sun", true);
                ownLight = ownLight || (sun && !sun->ActiveSelf());
            }
            return !world->scenes().Busy();
        },
        30.0);
    using enum AnimationSceneManager::Phase;
    const std::vector<ScenePhase> expected = {
        {Starting, true, true, true},    // covering: the map still shown
        {Starting, false, false, true},  // covered: the scene prepared
        {Running, false, false, true},   // uncovered, the clip playing
        {Ending, false, false, true},    // the clip's end: covering again
        {Ending, true, true, false},     // covered: the map back
        {Idle, true, true, false},       // uncovered
    };
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(anchored) << "the camera rides the scene's anchor";
    EXPECT_TRUE(ownLight) << "the scene's light replaces the map's";
    EXPECT_EQ(camera->Parent(), cameraParent);
    EXPECT_EQ(world->scene().FindByName("Intro", true), nullptr) << "the scene is destroyed";
}

TEST_F(GameFlowTest, APressSkipsTheRunningScene) {
    Start();
    ASSERT_TRUE(
        RunUntil([&] { return world->scenes().CurrentPhase() == AnimationSceneManager::Phase::Running; }));
    const double started = world->game().Now();
    world->scenes().skipPressed = [] { return true; };
    ASSERT_TRUE(RunUntil([&] { return !world->scenes().Busy(); }, 5.0));
    EXPECT_LT(world->game().Now() - started, 2.0) << "the scene did not play out its 14 s";
}

}  // namespace
}  // namespace annelid::testing
