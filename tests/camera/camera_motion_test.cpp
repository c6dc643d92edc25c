#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "camera_fixture.h"
#include "persistence/game_global_options.h"

namespace annelid::testing {
namespace {

class OrbitTest : public CameraFixture {
protected:
    // Safe to bind here because the base constructor has already built the rig.
    CameraOrbit& orbit = *rig.orbit;
};

TEST_F(OrbitTest, AnglesAreWrappedAndPitchIsLimited) {
    struct Case {
        float pitch, yaw, wantPitch, wantYaw;
    };
    // Wrapping comes before limiting: 350 becomes -10 and 270 becomes -90, then -89. Limiting
    // first would turn 350 into 89. Yaw is only wrapped and keeps its sign, so -370 gives -10.
    const Case cases[] = {
        {10, 10, 10, 10}, {100, 0, 89, 0},  {-100, 0, -89, 0}, {350, 370, -10, 10}, {-350, -370, 10, -10},
        {725, 725, 5, 5}, {-270, 0, 89, 0}, {270, 0, -89, 0},  {180, 360, 89, 0},
    };
    for (const Case& c : cases) {
        orbit.angles = {c.pitch, c.yaw};
        orbit.LimitAngles();
        EXPECT_FLOAT_EQ(orbit.angles.x, c.wantPitch) << c.pitch;
        EXPECT_NEAR(orbit.angles.y, c.wantYaw, 1e-4f) << c.yaw;
    }
}

TEST_F(OrbitTest, HeldPitchInputStopsAtTheStop) {
    orbit.maxVelocity = 200.0f;
    // Negative input raises the pitch. The second pass starts at the upper stop, so it has to
    // cross the full 178 degrees to reach the lower one.
    for (float held : {-1.0f, 1.0f}) {
        Hold(InputAction::Vertical, held);
        Frames(600);
        EXPECT_FLOAT_EQ(orbit.angles.x, held < 0 ? 89.0f : -89.0f);
    }
}

TEST_F(OrbitTest, HeldYawInputWrapsAround) {
    orbit.maxVelocity = 400.0f;
    Hold(InputAction::Horizontal, 1.0f);
    float turned = 0.0f, last = orbit.angles.y;
    for (int i = 0; i < 600; ++i) {
        Frame();
        EXPECT_GT(orbit.angles.y, -360.0f);
        EXPECT_LT(orbit.angles.y, 360.0f);
        float step = orbit.angles.y - last;
        // A wrap shows up as a negative step: from 355 to 2 is -353, and adding 360 gives the true
        // 7. This relies on the yaw growing by less than a full turn per frame.
        if (step < 0.0f)
            step += 360.0f;
        turned += step;
        last = orbit.angles.y;
    }
    // More than a full turn in total shows that the yaw went round instead of halting at a limit.
    EXPECT_GT(turned, 360.0f);
}

TEST_F(OrbitTest, ZoomStaysBetweenTwoAndTen) {
    for (float scroll : {100.0f, -100.0f}) {
        Hold(InputAction::Scroll, scroll);
        Frames(240);
        // Scrolling up zooms in. The 240 frames are four simulated seconds, time enough for
        // distance to come within 0.01 of the bound that lastDistance must match.
        const float bound = scroll > 0 ? CameraOrbit::kMinZoom : CameraOrbit::kMaxZoom;
        EXPECT_FLOAT_EQ(orbit.lastDistance, bound);
        EXPECT_NEAR(orbit.distance, bound, 0.01f);
    }
}

TEST_F(OrbitTest, WhileAMenuIsInFrontInputIsIgnoredAndZoomHolds) {
    // The game state stays Menu; the UI state alone has to switch the input off, and back on
    // further down.
    states->UpdateState(UIState::UI, GameState::Menu);
    EXPECT_FALSE(orbit.registerInput);
    const float pitch = orbit.angles.x;
    Hold(InputAction::Vertical, -1.0f);
    Hold(InputAction::Scroll, 5.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(orbit.angles.x, pitch);
    EXPECT_FLOAT_EQ(orbit.lastDistance, orbit.distance);
    states->UpdateState(UIState::Disabled, GameState::Menu);
    EXPECT_TRUE(orbit.registerInput);
}

TEST_F(OrbitTest, OrbitTowardASlotPutsTheCameraOnItsSide) {
    for (host::Vec3 slot : {host::Vec3(0, 0, 1), host::Vec3(1, 0, 0), host::Vec3(-0.3f, 0.5f, -0.8f)}) {
        // Orbit takes the direction of view, so the slot is negated to bring the camera out on the
        // slot's own side. Normalising both vectors below leaves the zoom distance out of the
        // comparison.
        orbit.Orbit(-slot);
        EXPECT_NEAR(glm::length(glm::normalize(orbit.CameraPosition()) - glm::normalize(slot)), 0.0f, 1e-4f);
    }
}

TEST_F(OrbitTest, CameraCirclesAndLooksAtItsTarget) {
    orbit.angles = {30, 45};
    Frame();
    const host::Vec3 at = rig.object->transform().Position();
    // The planet is never moved from the origin, so the length of the camera's position is its
    // distance from the target.
    EXPECT_NEAR(glm::length(at), orbit.distance, 1e-4f);
    EXPECT_NEAR(glm::dot(rig.object->transform().Forward(), -glm::normalize(at)), 1.0f, 1e-4f);
}

TEST_F(OrbitTest, ATallPictureBacksTheCameraOffSoThePlanetKeepsItsSides) {
    orbit.angles = {30, 45};
    // Wide and square pictures are framed by their height, as authored.
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{720, 720}}) {
        rig.camera->SetPixelSize(width, height);
        Frame();
        EXPECT_NEAR(glm::length(rig.object->transform().Position()), orbit.distance, 1e-4f) << width;
    }
    // A tall one by its width: the sphere that filled the height now fills the width.
    rig.camera->SetPixelSize(720, 1280);
    Frame();
    const float halfHigh = glm::radians(rig.camera->fieldOfView * 0.5f);
    const float halfWide = std::atan(std::tan(halfHigh) * 720.0f / 1280.0f);
    const float at = glm::length(rig.object->transform().Position());
    EXPECT_NEAR(at * std::sin(halfWide), orbit.distance * std::sin(halfHigh), 1e-3f);
    EXPECT_GT(at, orbit.distance * 1.5f);
}

class FollowTest : public CameraFixture {
protected:
    FollowTest() {
        // The level state comes first, since it is what enables the follow camera.
        states->UpdateState(UIState::Disabled, GameState::Level);
        worm = &scene.NewObject("worm");
        rig.manager->SetWorldBounds(9, 7);
        rig.manager->FollowObject(worm);
        options = &scene.NewObject("options").AddComponent<GameGlobalOptions>();
    }
    // The static pointer would otherwise outlive the options object, which goes with the fixture's
    // scene, and dangle in the next test.
    ~FollowTest() override { GameGlobalOptions::instance = nullptr; }

    // The options object is never activated, so it reads no stored preferences.
    void Behaviour(CameraBehaviour behaviour) {
        options->cameraBehaviour = behaviour;
        GameGlobalOptions::instance = options;
    }
    void MoveWorm(float x, float z) { worm->transform().SetPosition({x, 0, z}); }

    CameraFollow& follow = *rig.follow;
    host::GameObject* worm = nullptr;
    GameGlobalOptions* options = nullptr;
};

TEST_F(FollowTest, TrackedPointLagsInsideTheDeadZone) {
    Behaviour(CameraBehaviour::Default);
    struct Case {
        float x, z;
        host::Vec3 tracked;
    };
    // boundary 1.5, starting at the origin
    const Case cases[] = {{1.0f, 0.0f, {0, 0, 0}},       {1.0f, -1.4f, {0, 0, 0}},
                          {4.0f, 0.0f, {2.5f, 0, 0}},    {4.0f, 3.0f, {2.5f, 0, 1.5f}},
                          {3.0f, 3.0f, {2.5f, 0, 1.5f}}, {0.0f, 0.0f, {1.5f, 0, 1.5f}}};
    // Each row starts from the point the last one left, and the axes move separately. With the
    // worm at x = 4 the point trails at 4 - 1.5 = 2.5; a return to 0 pulls it only to 1.5, while
    // z, exactly 1.5 away, stays put.
    for (const Case& c : cases) {
        MoveWorm(c.x, c.z);
        Frame();
        EXPECT_NEAR(glm::length(follow.position - c.tracked), 0.0f, 1e-5f) << c.x << "," << c.z;
        EXPECT_NEAR(glm::length(follow.AimPoint() - c.tracked), 0.0f, 1e-5f);
    }
}

TEST_F(FollowTest, CameraSettlesAboveAndBehindAtItsPitch) {
    Behaviour(CameraBehaviour::Default);
    MoveWorm(3, 2);
    // Following the worm again snaps the tracked point onto it. Without this the point would trail
    // by the dead zone's 1.5 on each axis, at (1.5, 0, 0.5).
    rig.manager->FollowObject(worm);
    Frames(120);
    const host::Transform& t = rig.object->transform();
    EXPECT_NEAR(host::EulerAngles(t.Rotation()).x, 70.0f, 1e-3f);
    const float d = follow.distance;
    // The distance is split by the 70 degree pitch: at 10 units the camera would stand about 9.4
    // above the worm and 3.4 behind it, toward negative z.
    const host::Vec3 expected = host::Vec3(3, 0, 2) + host::Vec3(0, d * std::sin(glm::radians(70.0f)),
                                                                 -d * std::cos(glm::radians(70.0f)));
    EXPECT_NEAR(glm::length(t.Position() - expected), 0.0f, 1e-3f);
    // The worm is in the middle of the view.
    EXPECT_NEAR(glm::dot(glm::normalize(host::Vec3(3, 0, 2) - t.Position()), t.Forward()), 1.0f, 1e-4f);
}

TEST_F(FollowTest, ZoomStaysInItsAuthoredRange) {
    for (float scroll : {50.0f, -50.0f}) {
        Hold(InputAction::Scroll, scroll);
        Frames(5);
        EXPECT_FLOAT_EQ(follow.distance, scroll > 0 ? follow.minDistance : follow.maxDistance);
    }
    Hold(InputAction::Scroll, 0.0f);
    rig.manager->ResetCameras();
    EXPECT_FLOAT_EQ(follow.distance, follow.defaultDistance);
}

TEST_F(FollowTest, DynamicBehaviourSlidesTheAimTowardTheMiddleWhenZoomedOut) {
    Behaviour(CameraBehaviour::Dynamic);
    MoveWorm(1, 1);
    rig.manager->FollowObject(worm);
    const host::Vec3 middle(4.0f, 0.0f, 3.0f);  // cells 0..8 by 0..6
    EXPECT_NEAR(glm::length(follow.center - middle), 0.0f, 1e-6f);
    follow.distance = follow.maxDistance;
    EXPECT_NEAR(glm::length(follow.AimPoint() - middle), 0.0f, 1e-5f);
    follow.distance = follow.minDistance;
    EXPECT_NEAR(glm::length(follow.AimPoint() - host::Vec3(1, 0, 1)), 0.0f, 1e-5f);
    // Halfway through the zoom range the aim is halfway between worm and middle: (1 + 4) / 2 = 2.5
    // and (1 + 3) / 2 = 2.
    follow.distance = (follow.minDistance + follow.maxDistance) * 0.5f;
    EXPECT_NEAR(glm::length(follow.AimPoint() - host::Vec3(2.5f, 0, 2)), 0.0f, 1e-5f);
    // The distance is still halfway, so only the change of behaviour can bring the aim back to the
    // worm, and it does so without a frame.
    Behaviour(CameraBehaviour::Default);
    EXPECT_NEAR(glm::length(follow.AimPoint() - host::Vec3(1, 0, 1)), 0.0f, 1e-5f);
}

TEST_F(FollowTest, ALevelStartsWithTheWholeBoardInViewOnEveryScreenShape) {
    Behaviour(CameraBehaviour::Default);
    struct Case {
        int width, height;  // cells
        int pixelsWide, pixelsHigh;
    };
    const Case cases[] = {{9, 7, 1280, 720},   {9, 7, 720, 1280},  {20, 12, 1024, 768},
                          {20, 12, 720, 1280}, {6, 16, 1280, 720}, {3, 3, 720, 1280}};
    for (const Case& c : cases) {
        rig.camera->SetPixelSize(c.pixelsWide, c.pixelsHigh);
        rig.manager->SetWorldBounds(c.width, c.height);
        MoveWorm(1, 1);
        rig.manager->FollowObject(worm);
        rig.manager->ResetCameras();
        Frames(180);
        const std::string shape = std::to_string(c.width) + "x" + std::to_string(c.height) + " on " +
                                  std::to_string(c.pixelsWide) + "x" + std::to_string(c.pixelsHigh);
        ASSERT_TRUE(follow.Framing()) << shape;
        EXPECT_GE(follow.MaxDistance(), follow.distance) << shape;
        for (float x : {-0.5f, c.width - 0.5f}) {
            for (float z : {-0.5f, c.height - 0.5f}) {
                const host::Vec3 p = rig.camera->WorldToScreenPoint({x, 0.0f, z});
                EXPECT_GT(p.x, 0.0f) << shape;
                EXPECT_LT(p.x, static_cast<float>(c.pixelsWide)) << shape;
                EXPECT_GT(p.y, 0.0f) << shape;
                EXPECT_LT(p.y, static_cast<float>(c.pixelsHigh)) << shape;
            }
        }
        // Aimed at the middle of the board.
        const host::Vec3 middle = rig.camera->WorldToScreenPoint(follow.center);
        EXPECT_NEAR(middle.x, c.pixelsWide * 0.5f, 1.0f) << shape;
        EXPECT_NEAR(middle.y, c.pixelsHigh * 0.5f, 1.0f) << shape;
    }
}

TEST_F(FollowTest, OnceTheWormMovesTheCameraFollowsItAndCanStillZoomOutToTheWholeBoard) {
    Behaviour(CameraBehaviour::Default);
    rig.camera->SetPixelSize(720, 1280);
    rig.manager->SetWorldBounds(20, 12);
    MoveWorm(1, 1);
    rig.manager->FollowObject(worm);
    rig.manager->ResetCameras();
    Frames(10);
    const float fitted = follow.distance;
    EXPECT_GT(fitted, follow.maxDistance)
        << "a wide board on a tall screen needs more than the authored limit";
    MoveWorm(4, 1);
    Frames(60);
    EXPECT_FALSE(follow.Framing());
    EXPECT_NEAR(glm::length(follow.AimPoint() - follow.position), 0.0f, 1e-5f);
    Hold(InputAction::Scroll, -50.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(follow.distance, follow.FittedDistance(720.0f / 1280.0f));
    EXPECT_FLOAT_EQ(follow.distance, follow.MaxDistance());
}

TEST_F(FollowTest, ZoomingEndsTheFraming) {
    rig.manager->ResetCameras();
    Frames(2);
    EXPECT_TRUE(follow.Framing());
    Hold(InputAction::Scroll, 1.0f);
    Frames(1);
    EXPECT_FALSE(follow.Framing());
}

TEST_F(FollowTest, EmptyZoomRangeDoesNotBreakTheAim) {
    Behaviour(CameraBehaviour::Dynamic);
    // With both ends equal, a plain fraction of the range would be 0 / 0, and the resulting NaN
    // would spread into the aim.
    follow.minDistance = follow.maxDistance = follow.distance = 8.0f;
    const host::Vec3 aim = follow.AimPoint();
    EXPECT_FALSE(std::isnan(aim.x));
}

TEST_F(FollowTest, NothingToFollowLeavesTheCameraWhereItIs) {
    Frames(5);
    scene.Destroy(*worm);
    // One frame passes after the worm is destroyed before the position is noted; from then on the
    // camera must not move at all, hence the exact comparison.
    Frame();
    const host::Vec3 before = rig.object->transform().Position();
    Frames(30);
    EXPECT_EQ(rig.object->transform().Position(), before);
    rig.manager->FollowObject(nullptr);
    Frames(5);
    EXPECT_EQ(rig.object->transform().Position(), before);
}

}  // namespace
}  // namespace annelid::testing
