/*
 * Moves worms and blocks by changing their logical cell or facing, then watches how the animations
 * bring the transform and the model after it frame by frame. A test sets entity state, runs frames
 * and reads the object's transform for place and turn and its first child for stretch and wobble.
 * A frame is 1/64 s. A new segment wobbles at first, so tests that measure its model's scale wait
 * 1.5 s before they begin.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "animation/pushable_animation.h"
#include "animation/worm_move_animation.h"
#include "animation_fixture.h"
#include "host/core/math.h"
#include "world/head.h"
#include "world/worm.h"

namespace annelid::testing {
namespace {

using host::Int2;
using host::Vec3;

// The static helpers below rely on what Segment sets up, so they are only for worms made by it.
class MotionTest : public AnimationTest {
protected:
    // A segment object at its cell with its model as first child.
    template <class W = Head>
    W& Segment(std::string name, Int2 cell, int32_t id = 0, Int2 facing = {1, 0}) {
        host::GameObject& object = Object(std::move(name));
        // Placed on its cell before the animation is added, so that the first frame has no
        // distance to glide.
        object.transform().SetPosition(Vec3(cell.x, 0.0f, cell.y));
        Object("model", &object);
        W& worm = object.AddComponent<W>();
        worm.position = cell;
        worm.direction = facing;
        worm.id = id;
        object.AddComponent<WormMoveAnimation>();
        return worm;
    }
    static WormMoveAnimation& Motion(Worm& worm) {
        return *worm.gameObject().GetComponent<WormMoveAnimation>();
    }
    static host::Transform& Model(Worm& worm) { return *worm.transform().GetChild(0); }
    // World yaw in degrees. It wraps, so differences have to go through DeltaAngle.
    static float Yaw(const Worm& worm) { return host::EulerAngles(worm.transform().Rotation()).y; }
};

TEST_F(MotionTest, AGlideReachesItsCellAndStopsAtEverySpeedInstantInTheSameFrame) {
    struct Case {
        AnimationSpeed speed;
        int maxFrames;  // frames until within 0.01 of the cell, at most
    };
    // The bound for Double is half that for Normal, and Instant must arrive in the first frame
    // after the move.
    const Case cases[] = {
        {AnimationSpeed::Normal, 40}, {AnimationSpeed::Double, 20}, {AnimationSpeed::Instant, 1}};
    std::vector<int> arrivals;
    for (const Case& c : cases) {
        AnimationSpeedSetting::Set(c.speed);
        Head& head = Segment("head " + std::to_string(static_cast<int>(c.speed)), {0, 0});
        Run(1);
        head.position = {3, 0};
        int frames = 0;
        float lastX = 0.0f;
        // The cap of 200 frames turns a glide that never arrives into a failed check instead of an
        // endless loop.
        while (glm::distance(head.transform().Position(), Vec3(3, 0, 0)) >= 0.01f && frames < 200) {
            Run(1);
            ++frames;
            EXPECT_GE(head.transform().Position().x, lastX) << "the glide never turns back";
            EXPECT_LE(head.transform().Position().x, 3.0f) << "nor overshoots";
            lastX = head.transform().Position().x;
        }
        EXPECT_LE(frames, c.maxFrames);
        arrivals.push_back(frames);
        RunSeconds(2.0);
        const Vec3 settled = head.transform().Position();
        EXPECT_TRUE(Near(settled, Vec3(3, 0, 0)));
        Run(10);
        // Exact equality on purpose: easing that merely gets closer each frame would still be
        // creeping here, so the glide has to end by resting at a fixed place.
        EXPECT_EQ(head.transform().Position(), settled) << "it stops";
    }
    // The 2 allows for rounding to whole frames: 40 frames at normal speed would permit up to 21
    // at double.
    EXPECT_LE(arrivals[1] * 2, arrivals[0] + 2) << "2x takes about half the frames of 1x";
}

TEST_F(MotionTest, AStretchFollowsTheWayStillToGoAndSettles) {
    Head& head = Segment("head", {0, 0});
    // Maps the distance left to a stretch: 1 at distance 0 and 2 at distance 3, so 1.5 cells to go
    // give 1.5.
    Motion(head).curve = host::AnimationCurve::Linear(0.0f, 1.0f, 3.0f, 2.0f);
    RunSeconds(1.5);  // past the first wobble
    head.position = {3, 0};
    Run(1);
    // Measured after the frame, since the stretch follows the distance still left once the object
    // has moved.
    const float d = glm::distance(head.transform().Position(), Vec3(3, 0, 0));
    EXPECT_NEAR(Model(head).LocalScale().z, 1.0f + d / 3.0f, 1e-4f);
    // A worm stretches along its length only, unlike the block in the last test, which widens in x
    // and z.
    EXPECT_EQ(Model(head).LocalScale().x, 1.0f);
    RunSeconds(3.0);
    EXPECT_NEAR(Model(head).LocalScale().z, 1.0f, 1e-4f);
}

TEST_F(MotionTest, StepSoundsPlayOnceWhenAMoveStartsAtEverySpeed) {
    // At instant speed the object never has a distance left after a frame, so the sound has to
    // follow the change of target and not the gliding itself.
    for (AnimationSpeed speed : {AnimationSpeed::Normal, AnimationSpeed::Instant}) {
        AnimationSpeedSetting::Set(speed);
        Head& head = Segment("head", {0, 0});
        RecordingSound& step = Sound();
        Motion(head).players = {&step};
        Run(2);
        ASSERT_TRUE(step.volumes.empty()) << "resting at its cell is silent";

        head.position = {3, 0};
        Run(1);
        EXPECT_EQ(step.volumes, std::vector<float>{1.0f}) << "the target jumped three cells away";
        Run(30);
        EXPECT_EQ(step.volumes.size(), 1u) << "the rest of the glide is silent";

        head.position = {4, 0};  // a new move before the glide is over
        Run(1);
        EXPECT_EQ(step.volumes.size(), 2u);
    }
}

TEST_F(MotionTest, AFacingChangeTurnsTheShortWayRound) {
    struct Case {
        Int2 from;
        Int2 to;
        float turn;  // degrees, the short way
    };
    // Turns across the wrap are included: (0, -1) to (1, 0) goes from yaw -90 to 180, which is 270
    // one way but -90 the short way.
    const Case cases[] = {
        {{1, 0}, {0, 1}, -90.0f}, {{0, 1}, {1, 0}, 90.0f},    {{0, -1}, {1, 0}, -90.0f},
        {{1, 0}, {0, -1}, 90.0f}, {{-1, 0}, {0, -1}, -90.0f}, {{0, -1}, {-1, 0}, 90.0f},
    };
    for (const Case& c : cases) {
        Head& head = Segment("head", {0, 0}, 0, c.from);
        RunSeconds(2.0);
        head.direction = c.to;
        // Adds up the signed turn of each frame. Comparing only the end angles could not tell -90
        // from +270.
        float turned = 0.0f;
        float previous = Yaw(head);
        for (int i = 0; i < 128; ++i) {
            Run(1);
            turned += host::DeltaAngle(previous, Yaw(head));
            previous = Yaw(head);
        }
        EXPECT_NEAR(turned, c.turn, 0.5f)
            << "from (" << c.from.x << ", " << c.from.y << ") to (" << c.to.x << ", " << c.to.y << ")";
        // Yaw from the cell direction, in degrees: (1, 0) gives 180, (0, 1) gives 90 and (-1, 0)
        // gives 0.
        const float facing = std::atan2(float(c.to.y), -float(c.to.x)) * 57.29578f;
        EXPECT_LT(host::Angle(head.transform().Rotation(), host::Euler(0.0f, facing, 0.0f)), 0.5f);
    }
}

TEST_F(MotionTest, SegmentsInUseBobAQuarterSecondApartWhileALooseBodyRests) {
    AnimationSpeedSetting::Set(AnimationSpeed::Instant);  // the position is the target in every frame
    Head& head = Segment("head", {0, 0}, 0);
    Body& first = Segment<Body>("body 1", {1, 0}, 1);
    Body& second = Segment<Body>("body 2", {2, 0}, 2);
    Body& loose = Segment<Body>("loose", {5, 0}, 3);
    // The parent links join both bodies to the head. The loose one has an id but no parent, and so
    // must not bob.
    first.parent = &head;
    second.parent = &first;
    host::AnimationCurve drift = host::AnimationCurve::Linear(0.0f, 0.0f, 4.0f, 0.4f);
    // Looping backwards as well matters in the first half second, when the time minus the delay is
    // still negative.
    drift.preWrapMode = drift.postWrapMode = host::WrapMode::Loop;
    for (Worm* w : std::vector<Worm*>{&head, &first, &second, &loose}) {
        Motion(*w).driftY = true;
        Motion(*w).yDrift = drift;
        // Only the resting body should show this offset; the joined ones are expected at the bare
        // drift value.
        Motion(*w).offsetY = 0.3f;
    }
    RunSeconds(1.5);
    for (int frame = 0; frame < 8; ++frame) {
        Run(1);
        const float now = static_cast<float>(scene.time().time);
        // The drift rises by 0.1 per second: at 1.6 s the head is at 0.16, the first body at 0.135
        // and the second at 0.11.
        EXPECT_NEAR(head.transform().Position().y, drift.Evaluate(now), 1e-5f);
        EXPECT_NEAR(first.transform().Position().y, drift.Evaluate(now - 0.25f), 1e-5f);
        EXPECT_NEAR(second.transform().Position().y, drift.Evaluate(now - 0.5f), 1e-5f);
        EXPECT_FLOAT_EQ(loose.transform().Position().y, 0.3f);
    }
    EXPECT_TRUE(Near(Model(head).LocalScale(), Vec3(1.0f)));
    EXPECT_TRUE(Near(Model(second).LocalScale(), Vec3(1.0f)));
    // A loose body's model rests at 0.8 of full size, while joined segments have theirs at 1.
    EXPECT_TRUE(Near(Model(loose).LocalScale(), Vec3(0.8f)));
}

TEST_F(MotionTest, SelectingAWormWobblesEachSegmentForOneSecondThenStops) {
    Head& head = Segment("head", {0, 0});
    RunSeconds(1.5);
    ASSERT_EQ(Model(head).LocalScale().x, 1.0f);

    head.OnSelect.Invoke(true);
    float largest = 0.0f;
    // 64 frames are exactly the second the wobble lasts; the largest deviation either way is kept
    // because the scale swings around 1.
    for (int i = 0; i < 64; ++i) {
        Run(1);
        largest = std::max(largest, std::abs(Model(head).LocalScale().x - 1.0f));
    }
    EXPECT_GT(largest, 0.1f);
    EXPECT_LE(largest, 0.2f);
    // The first frame past the second must set the scale to exactly 1 and not leave a remainder.
    Run(1);
    EXPECT_EQ(Model(head).LocalScale().x, 1.0f) << "the wobble has faded";

    head.OnSelect.Invoke(true);
    Run(5);
    // Five frames in, the wobble is still under way, so this tests the cut and not the fading.
    head.OnSelect.Invoke(false);
    Run(1);
    EXPECT_EQ(Model(head).LocalScale().x, 1.0f) << "deselecting ends it at once";
}

TEST_F(MotionTest, ACompletedSegmentShrinksIntoItsGoalStopsThenComesBackOnUndo) {
    Head& head = Segment("head", {2, 2});
    host::GameObject& goal = Object("goal");
    goal.transform().SetPosition(Vec3(4, 0, 2));
    RunSeconds(1.0);

    Motion(head).MoveToGoal(&goal.transform());
    EXPECT_TRUE(Motion(head).animatingGoal());
    RunSeconds(0.5);
    EXPECT_TRUE(Near(head.transform().LocalScale(), Vec3(0.0f), 1e-3f));
    // The end point is one unit above the goal, which itself lies at height 0.
    EXPECT_TRUE(Near(head.transform().Position(), Vec3(4, 1, 2), 1e-3f));

    RunSeconds(0.6);  // past the end of the animation
    // A marker value: an animation that was still running would overwrite it within the next
    // frames.
    head.transform().SetLocalScale(Vec3(0.5f));
    Run(3);
    EXPECT_EQ(head.transform().LocalScale(), Vec3(0.5f)) << "nothing is updated any more";

    // A null goal takes the completion back. The scale returns within the call, before any frame
    // runs, while the position glides home over the following frames.
    Motion(head).MoveToGoal(nullptr);
    EXPECT_EQ(head.transform().LocalScale(), Vec3(1.0f));
    EXPECT_FALSE(Motion(head).animatingGoal());
    RunSeconds(2.0);
    EXPECT_TRUE(Near(head.transform().Position(), Vec3(2, 0, 2), 1e-3f)) << "glided back to its cell";
}

TEST_F(MotionTest, AtInstantSpeedTheShrinkIsDoneInTheFrameOfTheCompletion) {
    AnimationSpeedSetting::Set(AnimationSpeed::Instant);
    Head& head = Segment("head", {2, 2});
    host::GameObject& goal = Object("goal");
    goal.transform().SetPosition(Vec3(4, 0, 2));
    Run(2);
    Motion(head).MoveToGoal(&goal.transform());  // after this frame's update
    // No frame runs after the call, so MoveToGoal has to apply the finished state itself; waiting
    // for the next update would show the segment at full size for one frame.
    EXPECT_TRUE(Near(head.transform().LocalScale(), Vec3(0.0f)));
    EXPECT_TRUE(Near(head.transform().Position(), Vec3(4, 1, 2)));
}

TEST_F(MotionTest, APushedBlockGlidesWidensItsModelAndSoundsOncePerPush) {
    host::GameObject& object = Object("block");
    Object("model", &object);
    Machine& block = object.AddComponent<Machine>();
    auto& push = object.AddComponent<PushableAnimation>();
    // The same mapping from distance to stretch as in the worm's test, here applied to two axes.
    push.curve = host::AnimationCurve::Linear(0.0f, 1.0f, 3.0f, 2.0f);
    RecordingSound& sound = Sound();
    push.players = {&sound};
    Run(2);

    block.position = {0, 2};
    Run(1);
    EXPECT_EQ(sound.volumes, std::vector<float>{1.0f});
    const float d = glm::distance(object.transform().Position(), Vec3(0, 0, 2));
    // Both ground axes widen and the height stays: with 1.5 cells to go the scale is (1.5, 1,
    // 1.5).
    EXPECT_TRUE(Near(object.transform().GetChild(0)->LocalScale(), Vec3(1 + d / 3, 1, 1 + d / 3)));
    RunSeconds(2.0);
    EXPECT_EQ(sound.volumes.size(), 1u);
    EXPECT_TRUE(Near(object.transform().Position(), Vec3(0, 0, 2), 1e-3f));
}

}  // namespace
}  // namespace annelid::testing
