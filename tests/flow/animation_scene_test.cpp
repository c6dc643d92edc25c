#include <gtest/gtest.h>

#include "animation/sound_player.h"
#include "flow/game_flow/animation_scene_kinds.h"
#include "flow/game_flow_fixture.h"
#include "host/core/scene.h"
#include "host/render/particle_system.h"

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

// The clips name the scenes' own moments; each must reach its scene while it plays.
TEST_F(GameFlowTest, TheMysterySceneFiresItsBlasterAndExplosionFromItsClip) {
    Start();
    ASSERT_TRUE(SkipToIdle());
    world->scenes().PlayAnimationScene("myst");
    ASSERT_EQ(scenesStarted.back(), "myst");
    auto* scene = world->scene().FindFirst<AnimationSceneMyst>();
    ASSERT_NE(scene, nullptr);
    auto* blaster = dynamic_cast<SilentSoundPlayer*>(scene->blaster);
    auto* boom = dynamic_cast<SilentSoundPlayer*>(scene->explosionSound);
    ASSERT_TRUE(blaster && boom);
    host::ParticleSystem* particles = scene->explosion->GetComponentInChildren<host::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    bool exploded = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            exploded = exploded || particles->IsPlaying();
            return blaster->plays > 0 && boom->plays > 0;
        },
        20.0));
    EXPECT_EQ(blaster->plays, 1);
    EXPECT_TRUE(exploded || particles->IsPlaying());
    ASSERT_TRUE(RunUntil([&] { return !world->scenes().Busy(); }, 20.0)) << "the clip ends the scene";
}

TEST_F(GameFlowTest, TheIntroLandsItsCapsulesOnItsClipsWord) {
    Open();
    SilentSoundPlayer* capsules = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (auto* intro = world->scene().FindFirst<AnimationSceneIntro>())
                capsules = dynamic_cast<SilentSoundPlayer*>(intro->capsules);
            return capsules && capsules->plays > 0;
        },
        20.0));
    EXPECT_EQ(capsules->plays, 1);
}

// Every shipped scene plays between 10 and 20 seconds and ends itself at its last key.
TEST_F(GameFlowTest, EveryShippedSceneLastsTenToTwentySecondsAndEndsItself) {
    for (const char* name : {"intro", "myst", "outro"}) {
        std::shared_ptr<const KeyframeClip> clip = content_->clips().Find(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GE(clip->length, 10.0f) << name;
        EXPECT_LE(clip->length, 20.0f) << name;
        ASSERT_FALSE(clip->events.empty()) << name;
        EXPECT_EQ(clip->events.back().method, "End") << name;
        EXPECT_FLOAT_EQ(clip->events.back().time, clip->length) << name;
        EXPECT_NE(content_->Scene(name), nullptr) << name;
    }
}

}  // namespace
}  // namespace annelid::testing
