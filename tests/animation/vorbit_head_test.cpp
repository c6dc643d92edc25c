/*
 * Checks the blinking and the looking around of a vorbit's head on a small rig built by hand. Rig
 * assembles the bones, lets the level's animations attach themselves, and then replaces the random
 * source and switches off the look's own choices before the first frame. With a known seed, the
 * time of the first blink can be computed beforehand; with the free target left alone, a test can
 * place it and read how far bone and eye turned. Each round destroys its level before the next one
 * is built.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "animation/level_animations.h"
#include "animation/vorbit_animation.h"
#include "animation_fixture.h"
#include "host/core/math.h"
#include "host/core/random.h"
#include "host/render/renderer.h"
#include "world/head.h"

namespace annelid::testing {
namespace {

using host::Vec3;

class VorbitHeadTest : public AnimationTest {
protected:
    // Plain pointers into the scene, valid until the level's root is destroyed. The look is null
    // if the dressing attached no animation.
    struct Rigged {
        host::GameObject* head;
        host::GameObject* model;
        host::GameObject* bone;
        host::GameObject* eye;
        host::SkinnedMeshRenderer* lids;
        VorbitAnimation* look;
    };

    // A level with one head dressed the way the level looks rig it (the model,
    // a neck turned so its -z is the segment's front, -x, and the bone on it
    // with an eye and the lids), brought to life by the level's animations.
    // The head draws from `random` and chooses nothing to look at by itself.
    Rigged Rig(host::Random& random) {
        host::GameObject& root = Object("level");
        Head& head = Object("head", &root).AddComponent<Head>();
        head.position = host::Int2(2, 1);
        head.direction = host::Int2::Left();
        Rigged rig{};
        rig.head = &head.gameObject();
        rig.model = &Object("Model", rig.head);
        host::GameObject& neck = Object("Neck", rig.model);
        // Turning by 90 degrees about y takes the neck's -z to the model's -x.
        neck.transform().SetLocalPositionAndRotation(kPivot, host::Euler(0, 90, 0));
        rig.bone = &Object("Bone", &neck);
        rig.eye = &Object("Eye", rig.bone);
        rig.eye->transform().SetLocalPosition(Vec3(-0.17f, 0.18f, -0.29f));
        rig.lids = &Object("Lids", rig.bone).AddComponent<host::SkinnedMeshRenderer>();
        // The bones must exist by now: the animation's references to the bone, eye and lids are
        // set without help from the test.
        AddLevelAnimations(scene, root, LevelAnimationParts{});
        rig.look = rig.head->GetComponent<VorbitAnimation>();
        // The tests assert that the look exists. This check keeps a missing one from crashing
        // before they can report it.
        if (rig.look) {
            // Has to happen before the first frame, in which the first blink's delay is drawn.
            rig.look->random = &random;
            rig.look->probLookAtPlayer = rig.look->probLookAtObject = 0.0f;
            rig.look->probLookRandomly = -1.0f;  // the free target stays where it is put
            // Far longer than a test runs, so no new search replaces the target.
            rig.look->searchMinInterval = rig.look->searchMaxInterval = 1000.0f;
        }
        return rig;
    }

    // Where the neck sits in the model. Targets at a height of 0.39 are level with it and need no
    // pitch.
    static constexpr Vec3 kPivot{0.02f, 0.39f, 0.0f};
};

TEST_F(VorbitHeadTest, ASeededBlinkClosesTheHeadsLidsAndOpensThemAgain) {
    for (const uint32_t seed : {7u, 21u, 99u}) {
        SCOPED_TRACE(seed);
        // Declared outside Rig because the look keeps a pointer to it; it has to outlive the head.
        host::Random random(seed);
        const Rigged rig = Rig(random);
        ASSERT_NE(rig.look, nullptr);
        EXPECT_EQ(rig.look->bone, rig.bone);
        EXPECT_EQ(rig.look->eye, rig.eye);
        ASSERT_EQ(rig.look->skinnedMesh, rig.lids);
        // The first wait is the first draw, made in the head's first frame.
        const double firstBlink =
            host::Random(seed).Range(rig.look->minBlinkInterval, 2.0f * rig.look->maxBlinkInterval);
        // Taken before the first frame, so the elapsed time and the drawn delay start together.
        const double start = scene.time().time;
        auto since = [&] { return scene.time().time - start; };

        // The 5 second limit ends the loop if no blink comes, and the assertion after it then
        // fails.
        while (rig.look->blinkNumber == 0 && since() < 5.0) {
            ASSERT_LT(rig.lids->GetBlendShapeWeight(VorbitAnimation::EYEUP), 5.0f) << "open before the blink";
            Run(1);
        }
        ASSERT_EQ(rig.look->blinkNumber, 1);
        EXPECT_GE(since(), firstBlink - 1e-6);
        // Time moves in whole frames, so the blink may be noticed slightly after its due time, but
        // by less than two frames.
        EXPECT_LT(since(), firstBlink + 2.0 * kFrame);

        // Stops one frame short of the interval's end, when the lids must still be closed and have
        // had time to ease almost to full weight.
        RunSeconds(rig.look->blinkClosedInterval - kFrame);
        ASSERT_EQ(rig.look->blinkNumber, 1) << "still closed";
        EXPECT_GT(rig.lids->GetBlendShapeWeight(VorbitAnimation::EYEUP), 95.0f);
        EXPECT_GT(rig.lids->GetBlendShapeWeight(VorbitAnimation::EYEDOWN), 95.0f);

        // Two frames carry the clock past the end of the interval, even if rounding costs one.
        Run(2);
        ASSERT_EQ(rig.look->blinkNumber, 0) << "open again after the closed interval";
        RunSeconds(0.18);
        EXPECT_LT(rig.lids->GetBlendShapeWeight(VorbitAnimation::EYEUP), 5.0f);
        EXPECT_LT(rig.lids->GetBlendShapeWeight(VorbitAnimation::EYEDOWN), 5.0f);
        // Takes the whole level away while the random source it points to is still alive.
        scene.Destroy(rig.head->transform().Root().gameObject());
        Run(1);
    }
}

TEST_F(VorbitHeadTest, TheLookAroundTurnsTheHeadBoneAndEyeButNotTheBody) {
    struct Case {
        const char* name;
        // The first target lies about 22 degrees to the side. The third is about 127 degrees from
        // straight ahead, which is beyond the bone's limit.
        Vec3 target;     // in the head's space; the head looks along -x
        bool reachable;  // within the bone's turning limits
    };
    const Case cases[] = {
        {"ahead, to one side", Vec3(-5.0f, 0.39f, 2.0f), true},
        {"ahead, to the other side and a little up", Vec3(-4.0f, 1.0f, -2.5f), true},
        {"behind, out of reach", Vec3(3.0f, 0.39f, 4.0f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::Random random(3);
        const Rigged rig = Rig(random);
        ASSERT_NE(rig.look, nullptr);
        Run(1);
        // Kept to prove at the end that looking around did not turn the segment itself.
        const host::Quat facing = rig.head->transform().Rotation();
        const Vec3 target = rig.head->transform().TransformPoint(c.target);
        rig.look->target->transform().SetPosition(target);
        RunSeconds(3.0);

        const Vec3 pivot = rig.bone->transform().Position();
        // Measured from the bone's pivot, not from the head's origin, because the bone turns about
        // that point.
        const Vec3 toTarget = glm::normalize(target - pivot);
        const Vec3 boneAhead = rig.bone->transform().TransformDirection(Vec3(0, 0, -1));
        const Vec3 eyeAhead = rig.eye->transform().TransformDirection(Vec3(0, 0, -1));
        if (c.reachable) {
            // Rounding can lift the dot product just above 1, where acos gives NaN and the
            // comparison would fail for a perfect aim.
            EXPECT_LT(glm::degrees(std::acos(std::min(1.0f, glm::dot(boneAhead, toTarget)))), 1.0f)
                << "the bone faces the target";
            EXPECT_LT(glm::degrees(std::acos(std::min(1.0f, glm::dot(eyeAhead, toTarget)))), 1.0f)
                << "and so does the eye";
        } else {
            const float yaw = host::EulerAngles(rig.bone->transform().LocalRotation()).y;
            // Euler angles may come back as 0 to 360, so 300 is read as -60 before its size is
            // compared with the limit.
            EXPECT_NEAR(std::abs(yaw > 180.0f ? yaw - 360.0f : yaw), rig.look->yaw.y, 0.1f)
                << "the bone stops at its limit";
        }
        // Rules out a head that stayed at rest: even the nearest target needs about 22 degrees.
        EXPECT_GT(host::Angle(rig.bone->transform().LocalRotation(), host::Quat(1, 0, 0, 0)), 10.0f);
        EXPECT_LT(host::Angle(rig.model->transform().LocalRotation(), host::Quat(1, 0, 0, 0)), 1e-3f)
            << "the model stays as the body's motion left it";
        EXPECT_LT(host::Angle(rig.head->transform().Rotation(), facing), 1e-3f)
            << "the segment keeps its facing";
        scene.Destroy(rig.head->transform().Root().gameObject());
        Run(1);
    }
}

}  // namespace
}  // namespace annelid::testing
