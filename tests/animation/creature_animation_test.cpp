/*
 * Runs the idle animations of creatures frame by frame on the simulated clock and checks them
 * against values worked out in the tests. Random choices come from a seeded generator handed to
 * the component, so they can be repeated draw by draw or sampled for their range. Waiting times
 * are set to zero to force a choice every frame, or to 1000 seconds to keep one from interfering.
 * Components are set up before the first frame, and results are read after a frame has run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "animation/anim_myst.h"
#include "animation/butterfly_animation.h"
#include "animation/vorbit_animation.h"
#include "animation/vorbit_look_target.h"
#include "animation_fixture.h"
#include "host/core/math.h"
#include "host/core/random.h"
#include "host/render/camera.h"
#include "host/render/renderer.h"
#include "world/head.h"
#include "world/world_holder.h"

namespace annelid::testing {
namespace {

using host::Vec3;

// Maps angles from 0 to 360 onto -180 to 180, so that they can be compared with signed yaw values:
// 330 becomes -30, while 180 stays.
float Signed(float degrees) {
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

class CreatureTest : public AnimationTest {
protected:
    // Timers are checked once per frame, so a span ends in the first frame at or after its length.
    static ::testing::AssertionResult WithinAFrameAfter(double span, double length) {
        // At 1/64 s a frame, a length of 0.4 s ends after 26 frames, at 0.40625 s, inside the
        // allowed 0.4 to 0.415625. The small slack absorbs rounding of float lengths.
        if (span >= length - 1e-6 && span < length + kFrame + 1e-6)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "a span of " << span << " s for a length of " << length << " s";
    }

    // A head under a level root, with a bone, an eye inside it, a free target and lids.
    VorbitAnimation& Vorbit() {
        // Each call builds another head under the same root and points `lids` at its renderer, so
        // a test that loops must destroy the old head first.
        host::GameObject& head = Object("head", &root);
        head.AddComponent<Head>();
        host::GameObject& bone = Object("bone", &head);
        host::GameObject& eye = Object("eye", &bone);
        host::GameObject& target = Object("target", &head);
        lids = &head.AddComponent<host::SkinnedMeshRenderer>();
        VorbitAnimation& vorbit = head.AddComponent<VorbitAnimation>();
        vorbit.bone = &bone;
        vorbit.eye = &eye;
        vorbit.target = &target;
        vorbit.skinnedMesh = lids;
        // All heads of a test draw from the one generator, so a later head continues the sequence
        // rather than restarting it.
        vorbit.random = &random;
        return vorbit;
    }

    host::GameObject& root = Object("level");
    host::SkinnedMeshRenderer* lids = nullptr;
    // The blink test seeds its own generator with the same number; the two must stay equal.
    host::Random random{7};
};

TEST_F(CreatureTest, BlinksFollowTheSeededDrawsAndCloseTheLidsForTheClosedInterval) {
    VorbitAnimation& vorbit = Vorbit();
    vorbit.probLookAtPlayer = 0.0f;
    vorbit.probLookAtObject = 0.0f;
    // Longer than the 12 s run, so the look choice happens once and adds no later draws to the
    // sequence.
    vorbit.searchMinInterval = vorbit.searchMaxInterval = 1000.0f;

    // The same seed in the same order: the first interval at the first frame,
    // one look choice (a random point: three integers), then per reopening a
    // draw for the quick second blink and, without it, the next interval.
    host::Random expected(7);
    // The order of these calls is the contract. One draw more, fewer or moved in the component
    // shifts every later interval and fails the test.
    std::vector<float> intervals = {expected.Range(1.0f, 0.4f)};
    // The result is dropped, but the call stands for the component's own draw of the search
    // interval, even though both bounds are equal.
    expected.Range(1000.0f, 1000.0f);
    expected.Value();
    expected.Range(1, 5);
    expected.Range(-5, 5);
    expected.Range(-1, 5);
    for (int i = 0; i < 40; ++i)
        intervals.push_back(expected.Value() < 0.25f ? 0.2f : expected.Range(0.2f, 1.0f));

    struct Span {
        bool closed;
        double start;
    };
    // Open and closed spans alternate, starting with an open one at time zero, so the last entry
    // is the state still running.
    std::vector<Span> spans = {{false, 0.0}};
    int quickBlinks = 0;
    for (int frame = 0; frame < 64 * 12; ++frame) {
        // Read before the frame runs, since the frame that flips the state may already move the
        // lids.
        const float upperBefore = lids->GetBlendShapeWeight(VorbitAnimation::EYEUP);
        const float lowerBefore = lids->GetBlendShapeWeight(VorbitAnimation::EYEDOWN);
        Run(1);
        const bool closed = vorbit.blinkNumber == 1;
        if (closed == spans.back().closed)
            continue;
        const double now = scene.time().time;
        const double length = now - spans.back().start;
        if (closed) {
            // A closing is seen when the count of spans is odd: 1, 3 and 5 give blinks 0, 1 and 2,
            // each matched with the open interval before it.
            const size_t blink = spans.size() / 2;
            ASSERT_LT(blink, intervals.size());
            EXPECT_TRUE(WithinAFrameAfter(length, intervals[blink])) << "blink " << blink;
            // Exact comparison works because the quick blink stored this very literal.
            if (intervals[blink] == 0.2f)
                ++quickBlinks;
            // After a quick blink's 0.2 s the lids may still be easing open, so only longer open
            // spans are held to this.
            if (length > 0.3) {
                EXPECT_LT(upperBefore, 5.0f) << "the lids were open before the blink";
            }
        } else {
            EXPECT_TRUE(WithinAFrameAfter(length, vorbit.blinkClosedInterval)) << "eyes closed";
            EXPECT_GT(upperBefore, 95.0f) << "closed lids are at 100, up to their easing";
            EXPECT_GT(lowerBefore, 95.0f);
        }
        spans.push_back({closed, now});
    }
    // Guards against passing on too few blinks, as the checks above run only when the state
    // changes.
    EXPECT_GT(spans.size(), 16u);
    EXPECT_GT(quickBlinks, 0) << "some reopenings are followed by a quick second blink";
}

// A probability of 1 or 0 forces each branch. In the first row both are 1 and a marked object
// exists, yet the camera is expected, so the player choice comes before the object choice. When no
// object is marked, the wait stays 0 and the vorbit's own free target remains in use.
TEST_F(CreatureTest, EachLookChoiceSetsItsTargetLidsAndWait) {
    host::GameObject& cameraObject = Object("camera");
    cameraObject.SetTag(std::string(host::Camera::kMainCameraTag));
    cameraObject.AddComponent<host::Camera>();
    struct Case {
        const char* name;
        float player;
        float object;
        bool marked;
        const char* target;  // null: none chosen
        float eyeup;
        float eyedown;
        float wait;
    };
    const Case cases[] = {
        {"the camera", 1.0f, 1.0f, true, "camera", 0.0f, 0.7f, 4.0f},
        {"a marked object", 0.0f, 1.0f, true, "flower", 0.3f, 0.6f, 4.0f},
        {"no marked object: choose again next frame", 0.0f, 1.0f, false, nullptr, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.marked) {
            auto& mark = Object("flower", &root).AddComponent<VorbitLookTarget>();
            mark.eyeUP = 0.3f;
            mark.eyeDown = 0.6f;
        }
        VorbitAnimation& vorbit = Vorbit();
        vorbit.probLookAtPlayer = c.player;
        vorbit.probLookAtObject = c.object;
        Run(1);
        host::GameObject* chosen = vorbit.optionAlTarget.Get();
        if (c.target) {
            ASSERT_NE(chosen, nullptr);
            EXPECT_EQ(chosen->Name(), c.target);
            EXPECT_EQ(vorbit.Target(), chosen);
        } else {
            EXPECT_EQ(chosen, nullptr);
            EXPECT_EQ(vorbit.Target(), vorbit.target);
        }
        EXPECT_FLOAT_EQ(vorbit.eyeup, c.eyeup);
        EXPECT_FLOAT_EQ(vorbit.eyedown, c.eyedown);
        EXPECT_FLOAT_EQ(vorbit.searchInterval, c.wait);
        scene.Destroy(vorbit.gameObject());
        // Marks must go as well as the head: a flower left over from the second row would give the
        // third row something to look at.
        for (VorbitLookTarget* mark : root.GetComponentsInChildren<VorbitLookTarget>())
            scene.Destroy(mark->gameObject());
        Run(1);
    }
}

// Integer ranges leave out their upper bound, so Range(1, 5) gives 1 to 4 ahead, Range(-5, 5)
// gives -5 to 4 sideways and Range(-1, 5) gives -1 to 4 in height.
TEST_F(CreatureTest, RandomLookPointsLieInTheBoxAroundTheHead) {
    VorbitAnimation& vorbit = Vorbit();
    vorbit.probLookAtPlayer = vorbit.probLookAtObject = 0.0f;
    vorbit.searchMinInterval = vorbit.searchMaxInterval = 0.0f;  // a new point every frame
    vorbit.gameObject().transform().SetPosition(Vec3(3, 0, 2));
    std::set<int> as, bs, cs;
    for (int i = 0; i < 400; ++i) {
        Run(1);
        // The bone's parent is the head, whose axes do not turn with the bone; measuring in the
        // bone's own space would skew the offsets.
        const host::Transform& frame = *vorbit.bone->transform().Parent();
        const Vec3 offset = vorbit.target->transform().Position() - frame.Position();
        // Negated because the head looks along -z, so points before it have a negative forward
        // part. Rounding removes float error left by the head's offset position.
        const int a = static_cast<int>(std::lround(-glm::dot(offset, frame.Forward())));
        const int b = static_cast<int>(std::lround(glm::dot(offset, frame.Right())));
        const int c = static_cast<int>(std::lround(glm::dot(offset, frame.Up())));
        as.insert(a);
        bs.insert(b);
        cs.insert(c);
    }
    // The other two axes are checked by their extremes only; this one must produce each of its
    // four values.
    EXPECT_EQ(as, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(*bs.begin(), -5);
    EXPECT_EQ(*bs.rbegin(), 4);
    EXPECT_EQ(*cs.begin(), -1);
    EXPECT_EQ(*cs.rbegin(), 4);
    EXPECT_EQ(vorbit.target->transform().Parent(), &root.transform())
        << "the free target no longer follows the head";
}

// The yaw is the target's bearing plus 180 degrees, since the head looks along -z. A bearing of
// -160 gives 20, within the limits of -30 and 45. Directly behind, the sign decides the side: x =
// 0.01 gives about -179.9, held at -30, and x = -0.01 gives about 179.9, held at 45.
TEST_F(CreatureTest, TheHeadTurnsTowardsItsTargetOnlyAsFarAsTheLimitsAllow) {
    struct Case {
        const char* name;
        Vec3 target;  // in the head's space; the head looks along -z
        float yaw;    // the bone's settled yaw
    };
    const float inFront = glm::radians(-160.0f);
    const Case cases[] = {
        {"within the limits", 5.0f * Vec3(std::sin(inFront), 0.0f, std::cos(inFront)), 20.0f},
        {"behind, a little to the left", Vec3(0.01f, 0.0f, 5.0f), -30.0f},
        {"behind, a little to the right", Vec3(-0.01f, 0.0f, 5.0f), 45.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VorbitAnimation& vorbit = Vorbit();
        // The first value is the limit to the negative side, written as a positive number.
        vorbit.yaw = {30.0f, 45.0f};
        vorbit.probLookRandomly = -1.0f;  // nothing is ever chosen: the free target stays put
        vorbit.searchMinInterval = vorbit.searchMaxInterval = 1000.0f;
        Run(1);
        vorbit.target->transform().SetPosition(vorbit.gameObject().transform().TransformPoint(c.target));
        // The bone eases towards its target, so it gets four seconds to settle before the angle is
        // read.
        RunSeconds(4.0);
        const Vec3 angles = host::EulerAngles(vorbit.bone->transform().LocalRotation());
        EXPECT_NEAR(Signed(angles.y), c.yaw, 0.1f);
        EXPECT_NEAR(Signed(angles.x), 0.0f, 0.1f);
        scene.Destroy(vorbit.gameObject());
        Run(1);
    }
}

// With the target on the pivot there is no direction to look in. The result must then be the
// bone's present rotation, here 10 degrees of yaw, rather than something computed from a zero
// vector.
TEST_F(CreatureTest, ATargetAtTheBonesPivotLeavesTheBoneAlone) {
    VorbitAnimation& vorbit = Vorbit();
    Run(1);
    const host::Quat turned = host::Euler(0.0f, 10.0f, 0.0f);
    vorbit.bone->transform().SetLocalRotation(turned);
    vorbit.target->transform().SetPosition(vorbit.gameObject().transform().Position());
    EXPECT_LT(
        host::Angle(vorbit.ElementLookAt(vorbit.bone->transform(), Vec3(0, 180, 0), Vec3(-90), Vec3(90)),
                    turned),
        1e-3f);
}

TEST_F(CreatureTest, ButterflyTargetsAreCellsOfTheGridTwoUnitsAboveTheTerrain) {
    WorldHolder& holder = root.AddComponent<WorldHolder>();
    World& world = holder.world;
    world.width = 5;
    world.height = 4;
    world.terrain.resize(20);
    // Heights cycle through 0, 1 and 2, so a target that ignored the terrain under its cell would
    // be caught.
    for (size_t i = 0; i < world.terrain.size(); ++i)
        world.terrain[i] = static_cast<uint8_t>(i % 3);
    host::GameObject& object = Object("butterfly", &root);
    auto& wings = object.AddComponent<host::SkinnedMeshRenderer>();
    auto& butterfly = object.AddComponent<ButterflyAnimation>();
    butterfly.renderer = &wings;
    butterfly.random = &random;
    butterfly.minTargetDelay = butterfly.maxTargetDelay = 0.0f;  // a new target every frame

    Run(1);
    // The tolerance of two frames, 0.03125, leaves room for the flight already made in the first
    // frame.
    EXPECT_NEAR(object.transform().Position().y, 1.0f, 2.0 * kFrame) << "lifted by a unit, then flying";
    std::set<int> xs, ys;
    for (int i = 0; i < 300; ++i) {
        Run(1);
        const Vec3 t = butterfly.target;
        // The grid's y runs along the scene's z axis; the scene's y is height. The equality checks
        // below prove that targets sit on whole cells.
        const int x = static_cast<int>(t.x);
        const int y = static_cast<int>(t.z);
        ASSERT_EQ(t.x, float(x));
        ASSERT_EQ(t.z, float(y));
        ASSERT_TRUE(x >= 0 && x < 5 && y >= 0 && y < 4) << x << ", " << y;
        EXPECT_EQ(t.y, float(world.GetTerrainValue(x, y)) + 2.0f);
        xs.insert(x);
        ys.insert(y);
    }
    // Every column and every row must turn up in the 300 draws, which shows that the far edges are
    // not left out.
    EXPECT_EQ(xs.size(), 5u);
    EXPECT_EQ(ys.size(), 4u);
    const float now = static_cast<float>(scene.time().time);
    // The wing weight follows the game clock as |cos(20t)| times 100, so it swings between 0 and
    // 100 and never goes negative.
    EXPECT_NEAR(wings.GetBlendShapeWeight(0), std::abs(std::cos(now * 20.0f)) * 100.0f, 1e-3f);
}

TEST_F(CreatureTest, AButterflyWithinAUnitOfItsTargetPicksANewOneAtOnce) {
    WorldHolder& holder = root.AddComponent<WorldHolder>();
    holder.world.width = 6;
    holder.world.height = 6;
    auto& butterfly = Object("butterfly", &root).AddComponent<ButterflyAnimation>();
    butterfly.random = &random;
    // With such a delay the timer cannot run out during the test, so only closeness can cause a
    // new target.
    butterfly.minTargetDelay = butterfly.maxTargetDelay = 1000.0f;
    Run(2);
    butterfly.transform().SetPosition(Vec3(30, 10, 30));  // far from every cell
    const Vec3 close = butterfly.transform().Position() + Vec3(0.5f, 0.0f, 0.0f);
    butterfly.target = close;
    Run(1);
    // Arrival does not pick the target itself; it moves the timer up to the delay, and the next
    // frame picks and restarts the timer.
    EXPECT_EQ(butterfly.targetTimer, butterfly.targetDelay) << "due now";
    Run(1);
    EXPECT_NE(butterfly.target, close);
    EXPECT_LT(butterfly.targetTimer, 2.0f * kFrame);
}

// The height is set outright to 0.05 cos(2t), so the starting y of 7 is lost and the object stays
// within 0.05 of zero, while x = 2 and z = 3 are kept.
TEST_F(CreatureTest, AMystBobsOnTheGameClockKeepingItsOtherCoordinates) {
    host::GameObject& object = Object("myst");
    object.transform().SetLocalPosition(Vec3(2, 7, 3));
    object.AddComponent<AnimMyst>();
    for (int i = 0; i < 20; ++i) {
        Run(1);
        const float now = static_cast<float>(scene.time().time);
        EXPECT_TRUE(
            Near(object.transform().LocalPosition(), Vec3(2, 0.05f * std::cos(2.0f * now), 3), 1e-6f));
    }
}

}  // namespace
}  // namespace annelid::testing
