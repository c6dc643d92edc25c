#include "host/core/math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace annelid::testing {
namespace {

using namespace host;

// An absolute bound, fit for vectors with components of roughly one to ten. Angles read back in
// degrees need a looser one.
constexpr float kTolerance = 1e-4f;

// Each component is checked on its own, so one failure doesn't hide the others. A NaN component
// fails too, since no comparison with NaN holds.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// q and -q are the same rotation.
void ExpectSameRotation(Quat actual, Quat expected) {
    // For unit quaternions the dot is the cosine of half the angle between the two rotations, and
    // abs folds q and -q together. A shortfall of 1e-5 means a half angle of about 0.0045 rad, so
    // differences up to roughly half a degree pass.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f)
        << "actual (" << actual.w << ", " << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

// Asserted before the vector checks on degenerate input, so that a division by zero length shows
// up as such and not as a puzzling mismatch.
bool AllFinite(Quat q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

constexpr Vec3 kRightAxis(1, 0, 0);
constexpr Vec3 kUpAxis(0, 1, 0);
constexpr Vec3 kForwardAxis(0, 0, 1);

// Angles are in degrees: x is pitch, y is yaw and z is roll.
struct EulerCase {
    Vec3 angles;
    Vec3 input;
    Vec3 expected;
};

TEST(EulerTest, TurnsFollowTheGameConvention) {
    const EulerCase cases[] = {
        {{0, 90, 0}, kForwardAxis, {1, 0, 0}},   // +90 yaw takes forward onto right
        {{0, 90, 0}, kRightAxis, {0, 0, -1}},    //
        {{90, 0, 0}, kForwardAxis, {0, -1, 0}},  // positive pitch turns the forward down
        {{90, 0, 0}, kUpAxis, {0, 0, 1}},        //
        {{0, 0, 90}, kRightAxis, {0, 1, 0}},     // roll
        {{0, -90, 0}, kForwardAxis, {-1, 0, 0}},
        {{0, 180, 0}, kForwardAxis, {0, 0, -1}},
        // Orders: each would come out differently if the turns were applied in another order.
        {{90, 90, 0}, kForwardAxis, {0, -1, 0}},  // x before y
        {{90, 90, 0}, kRightAxis, {0, 0, -1}},
        {{90, 0, 90}, kRightAxis, {0, 0, 1}},  // z before x
        {{0, 90, 90}, kRightAxis, {0, 1, 0}},  // z before y
        {{90, 90, 90}, kRightAxis, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "Euler(" << c.angles.x << ", " << c.angles.y << ", " << c.angles.z << ") applied to ("
                     << c.input.x << ", " << c.input.y << ", " << c.input.z << ")");
        ExpectNear(Euler(c.angles) * c.input, c.expected);
    }
}

TEST(EulerTest, IsYawTimesPitchTimesRoll) {
    const Vec3 angles(25, -70, 140);
    // The rightmost factor acts first, so roll comes before pitch and pitch before yaw. The three
    // angles differ and none is a multiple of 90, so swapped factors can't cancel out.
    ExpectSameRotation(Euler(angles), AngleAxis(angles.y, kUpAxis) * AngleAxis(angles.x, kRightAxis) *
                                          AngleAxis(angles.z, kForwardAxis));
}

TEST(EulerAnglesTest, GivesTheAnglesBackInZeroTo360) {
    struct Case {
        Vec3 input;
        Vec3 expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},    {{10, 20, 30}, {10, 20, 30}},     {{-10, -20, -30}, {350, 340, 330}},
        {{0, 450, 0}, {0, 90, 0}}, {{80, 200, 300}, {80, 200, 300}}, {{-89, 1, 359}, {271, 1, 359}},
        {{45, 0, 0}, {45, 0, 0}},  {{0, 0, 180}, {0, 0, 180}},       {{0, 359.5f, 0}, {0, 359.5f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "angles " << c.input.x << ", " << c.input.y << ", " << c.input.z);
        ExpectNear(EulerAngles(Euler(c.input)), c.expected, 2e-3f);
    }
}

TEST(EulerAnglesTest, EveryResultRebuildsTheSameRotationAndStaysInRange) {
    // Pitches beyond 90 come back as another triple; straight up or down only
    // the combined turn is defined. Either way the rotation must survive.
    const Vec3 inputs[] = {{90, 30, 0},   {90, 30, 40},   {-90, 10, 20},    {120, 0, 0},
                           {180, 45, 0},  {89.99f, 5, 5}, {270, 300, 10},   {-180, -180, -180},
                           {1e-6f, 0, 0}, {0, 0, -1e-6f}, {359.9999f, 0, 0}};
    for (const Vec3& input : inputs) {
        SCOPED_TRACE(::testing::Message() << "angles " << input.x << ", " << input.y << ", " << input.z);
        const Vec3 angles = EulerAngles(Euler(input));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(angles[i], 0.0f);
            EXPECT_LT(angles[i], 360.0f);
        }
        ExpectSameRotation(Euler(angles), Euler(input));
    }
}

TEST(LookRotationTest, FacesPlusZAlongForward) {
    ExpectSameRotation(LookRotation(kRightAxis), Euler(0, 90, 0));
    // Quat takes w first, so (1, 0, 0, 0) is the identity.
    ExpectSameRotation(LookRotation(kForwardAxis), Quat(1, 0, 0, 0));
    ExpectSameRotation(LookRotation({0, 0, -1}), Euler(0, 180, 0));
    // This forward slopes 45 degrees down, which is a positive pitch. It is also longer than 1, so
    // the length must not matter.
    ExpectSameRotation(LookRotation({0, -1, 1}), Euler(45, 0, 0));
}

TEST(LookRotationTest, KeepsUpAsCloseAsItCan) {
    struct Case {
        Vec3 forward;
        Vec3 up;
    };
    const Case cases[] = {
        {{1, 2, 3}, {0, 1, 0}},  {{-4, 0, 1}, {0, 1, 0}},    {{0, 0, 1}, {1, 0, 0}},
        {{1, -1, 0}, {0, 0, 1}}, {{0, 1, 0.01f}, {0, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "forward " << c.forward.x << ", " << c.forward.y << ", " << c.forward.z);
        const Quat q = LookRotation(c.forward, c.up);
        const Vec3 forward = glm::normalize(c.forward);
        ExpectNear(Forward(q), forward);
        // Up lies in the plane of forward and the wanted up, on the wanted side.
        EXPECT_NEAR(glm::dot(Up(q), glm::cross(forward, c.up)), 0.0f, kTolerance);
        EXPECT_GT(glm::dot(Up(q), c.up), 0.0f);
        ExpectNear(Right(q), glm::cross(Up(q), Forward(q)));
    }
}

TEST(LookRotationTest, DegenerateInputsGiveUsableRotations) {
    ExpectSameRotation(LookRotation({0, 0, 0}), Quat(1, 0, 0, 0));
    const Vec3 forwards[] = {{0, 1, 0}, {0, -1, 0}, {0, 5, 0}};
    for (const Vec3& forward : forwards) {
        SCOPED_TRACE(::testing::Message() << "forward along up, y = " << forward.y);
        const Quat q = LookRotation(forward);
        ASSERT_TRUE(AllFinite(q));
        ExpectNear(Forward(q), glm::normalize(forward));
    }
    const Quat noUp = LookRotation({1, 0, 0}, {0, 0, 0});
    ASSERT_TRUE(AllFinite(noUp));
    ExpectNear(Forward(noUp), {1, 0, 0});
    EXPECT_TRUE(AllFinite(LookRotation({NAN, 0, 1})));
}

TEST(FromToRotationTest, TakesOneDirectionOntoAnother) {
    // Opposite directions have a zero cross product, so the axis can be any perpendicular one. The
    // pair of lengths 2 and 3 covers parallel input that is not unit length.
    const Vec3 pairs[][2] = {{{1, 0, 0}, {0, 1, 0}},
                             {{0, 0, 1}, {0, 0, -1}},
                             {{1, 0, 0}, {-1, 0, 0}},
                             {{0, 2, 0}, {0, 3, 0}},
                             {{1, 1, 0}, {0, -1, 1}}};
    for (const auto& pair : pairs) {
        const Quat q = FromToRotation(pair[0], pair[1]);
        ASSERT_TRUE(AllFinite(q));
        // Both sides are normalized because a rotation keeps length. The path of the turn is left
        // open; only its end is checked.
        ExpectNear(q * glm::normalize(pair[0]), glm::normalize(pair[1]));
    }
}

TEST(AngleAxisTest, TurnsInDegreesAndIgnoresAxisLength) {
    ExpectNear(AngleAxis(90, {0, 5, 0}) * kForwardAxis, {1, 0, 0});
    // A zero axis has no direction to turn about, so the result is the identity whatever the
    // angle.
    ExpectSameRotation(AngleAxis(30, {0, 0, 0}), Quat(1, 0, 0, 0));
    EXPECT_NEAR(Angle(AngleAxis(30, kUpAxis), AngleAxis(-40, kUpAxis)), 70.0f, 1e-3f);
}

TEST(SlerpTest, InterpolatesTheShortWayAndClampsT) {
    const Quat start = Euler(0, 0, 0);
    const Quat end = Euler(0, 90, 0);
    // Negating the end turns the plain interpolation the long way round: halfway to -end would be
    // a yaw of -135 instead of 45. The sign therefore has to be matched before blending.
    ExpectSameRotation(Slerp(start, end, 0.5f), Euler(0, 45, 0));
    ExpectSameRotation(Slerp(start, -end, 0.5f), Euler(0, 45, 0));  // same end, other sign
    ExpectSameRotation(Slerp(start, end, 2.0f), end);
    ExpectSameRotation(Slerp(start, end, -1.0f), start);
    // Without the clamp, t = 2 carries on at the same rate past 90 to 180 degrees.
    ExpectSameRotation(SlerpUnclamped(start, end, 2.0f), Euler(0, 180, 0));
    // Equal ends leave no angle between them, where the usual slerp formula would divide by the
    // sine of zero.
    ExpectSameRotation(Slerp(end, end, 0.3f), end);
    // Nlerp shares the ends and the midpoint of a symmetric pair.
    ExpectSameRotation(Nlerp(start, end, 0.5f), Euler(0, 45, 0));
    ExpectSameRotation(Nlerp(start, -end, 1.0f), end);
    ExpectSameRotation(Nlerp(start, end, 7.0f), end);
}

TEST(DirectionsTest, AreTheTurnedAxes) {
    const Quat q = Euler(0, 90, 0);
    ExpectNear(Forward(q), {1, 0, 0});
    ExpectNear(Right(q), {0, 0, -1});
    ExpectNear(Up(q), {0, 1, 0});
}

TEST(TrsTest, ScalesThenTurnsThenMoves) {
    const Vec3 translation(3, -2, 5);
    const Quat rotation = Euler(30, 60, 10);
    // Uneven on purpose: a uniform scale commutes with rotation and would hide a wrong order. The
    // negative z also covers mirroring.
    const Vec3 scale(2, 0.5f, -3);
    const Mat4 trs = TRS(translation, rotation, scale);
    // The origin isolates the translation, and the two unit points isolate single columns of the
    // matrix.
    const Vec3 points[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 2, 3}, {-4, 0.5f, 2}};
    for (const Vec3& p : points) {
        ExpectNear(Vec3(trs * Vec4(p, 1.0f)), translation + rotation * (scale * p));
    }
    ExpectNear(Vec3(trs * Vec4(1, 1, 1, 0)), rotation * scale);  // directions do not move
    // In parent * trs the child's transform acts first, so the parent's doubling and turn also
    // apply to the child's translation.
    const Mat4 parent = TRS({1, 0, 0}, Euler(0, 90, 0), Vec3(2));
    ExpectNear(Vec3(parent * trs * Vec4(1, 2, 3, 1)),
               Vec3(1, 0, 0) + Euler(0, 90, 0) * (2.0f * (translation + rotation * (scale * Vec3(1, 2, 3)))));
}

TEST(AngleHelpersTest, DeltaAngleIsTheShortestSignedTurn) {
    // Each row holds from, to and the expected turn. The range is -180 exclusive to 180 inclusive:
    // 0 to 540 is a half turn and gives +180, while 0 to -190 gives 170.
    const float cases[][3] = {{0, 90, 90}, {0, 270, -90}, {350, 10, 20},  {10, 350, -20}, {0, 180, 180},
                              {720, 0, 0}, {-30, 30, 60}, {0, -190, 170}, {90, 90, 0},    {0, 540, 180}};
    for (const auto& c : cases) {
        EXPECT_NEAR(DeltaAngle(c[0], c[1]), c[2], 1e-3f) << c[0] << " -> " << c[1];
    }
}

TEST(AngleHelpersTest, LerpAngleGoesAcross360) {
    // The result is not wrapped back: the shortest turn from 350 to 10 is +20, and half of it
    // gives 350 + 10 = 360.
    EXPECT_NEAR(LerpAngle(350, 10, 0.5f), 360.0f, 1e-3f);
    EXPECT_NEAR(LerpAngle(10, 350, 0.5f), 0.0f, 1e-3f);
    EXPECT_NEAR(LerpAngle(350, 10, 1.0f), 370.0f, 1e-3f);  // equal to 10 on the circle
    EXPECT_NEAR(LerpAngle(0, 90, 2.0f), 90.0f, 1e-3f);
    // From -170 to 170 the short way is -20, so a quarter of it gives -175.
    EXPECT_NEAR(LerpAngle(-170, 170, 0.25f), -175.0f, 1e-3f);
}

TEST(ScalarHelpersTest, ClampAndInterpolate) {
    EXPECT_EQ(Clamp01(-0.5f), 0.0f);
    EXPECT_EQ(Clamp01(0.25f), 0.25f);
    EXPECT_EQ(Clamp01(4.0f), 1.0f);
    EXPECT_EQ(Lerp(2, 4, 0.5f), 3.0f);
    EXPECT_EQ(Lerp(2, 4, 3.0f), 4.0f);
    EXPECT_EQ(LerpUnclamped(2, 4, 3.0f), 8.0f);
    ExpectNear(Lerp(Vec3(0), Vec3(2, 4, 6), 0.5f), {1, 2, 3});
    EXPECT_EQ(InverseLerp(2, 4, 3), 0.5f);
    // A reversed interval works as well: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_EQ(InverseLerp(4, 2, 3.5f), 0.25f);
    EXPECT_EQ(InverseLerp(2, 4, 10), 1.0f);
    // An empty interval gives 0 instead of 0 / 0.
    EXPECT_EQ(InverseLerp(2, 2, 2), 0.0f);
}

TEST(ScalarHelpersTest, RepeatAndPingPongWrap) {
    // Rows hold value, length and expected result. For -1e-9 with length 360, the wrapped value
    // rounds to 360 itself and must become 0 to stay below the length. A length of 0 gives 0.
    const float repeat[][3] = {{5, 3, 2}, {-1, 3, 2}, {6, 3, 0}, {0, 3, 0}, {-1e-9f, 360, 0}, {2.5f, 0, 0}};
    for (const auto& c : repeat) {
        const float result = Repeat(c[0], c[1]);
        EXPECT_NEAR(result, c[2], 1e-4f) << "Repeat(" << c[0] << ", " << c[1] << ")";
        if (c[1] > 0) {
            EXPECT_LT(result, c[1]);
        }
    }
    // The period is twice the length. With length 2, an input of 2.5 is 0.5 past the turning point
    // and gives 1.5, and -0.5 is mirrored to 0.5.
    const float pingPong[][3] = {{0.5f, 2, 0.5f}, {2.5f, 2, 1.5f}, {4, 2, 0}, {-0.5f, 2, 0.5f}, {3, 2, 1}};
    for (const auto& c : pingPong) {
        EXPECT_NEAR(PingPong(c[0], c[1]), c[2], 1e-4f) << "PingPong(" << c[0] << ", " << c[1] << ")";
    }
}

TEST(ScalarHelpersTest, MoveTowardsNeverOvershoots) {
    EXPECT_EQ(MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(MoveTowards(0, -10, 3), -3.0f);
    // Only 1 is left to go, so the step of 3 is cut short and lands exactly on the target.
    EXPECT_EQ(MoveTowards(9, 10, 3), 10.0f);
    EXPECT_EQ(MoveTowards(10, 10, 3), 10.0f);
}

TEST(SmoothDampTest, SettlesOnTheTargetWithoutOvershootFromRest) {
    float value = 0.0f;
    // Carried from one call to the next, together with the value.
    float velocity = 0.0f;
    float previous = value;
    // 300 frames of 1/60 s make 5 s, ten times the smoothing time of 0.5 s, which leaves ample
    // time to settle.
    for (int frame = 0; frame < 300; ++frame) {
        value = SmoothDamp(value, 10.0f, velocity, 0.5f, 1.0f / 60.0f);
        EXPECT_GE(value, previous);
        EXPECT_LE(value, 10.0f);
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);
    // A zero time step must return the current value unchanged, where dividing by the step would
    // fail.
    EXPECT_EQ(SmoothDamp(3.0f, 10.0f, velocity, 0.5f, 0.0f), 3.0f);
}

TEST(ColorTest, ComparesEveryChannel) {
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((Color{1, 0.5f, 0, 1}), (Color{1, 0.5f, 0, 1}));
    EXPECT_NE((Color{1, 0.5f, 0, 1}), (Color{1, 0.5f, 0, 0}));
    EXPECT_EQ(Color{}, (Color{0, 0, 0, 0}));
}

}  // namespace
}  // namespace annelid::testing
