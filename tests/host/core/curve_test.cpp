#include "host/core/curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace annelid::testing {
namespace {

using namespace host;

constexpr float kInfinity = std::numeric_limits<float>::infinity();

TEST(AnimationCurveTest, EmptyIsZeroAndOneKeyIsConstant) {
    const AnimationCurve empty;
    EXPECT_EQ(empty.Evaluate(0.0f), 0.0f);
    EXPECT_EQ(empty.Evaluate(12.0f), 0.0f);

    // One key spans no time, so Loop and PingPong have no period to wrap by and the tangents have
    // no segment to shape.
    AnimationCurve single({{2.0f, 7.0f, 3.0f, -1.0f}});
    single.preWrapMode = WrapMode::Loop;
    single.postWrapMode = WrapMode::PingPong;
    for (const float t : {-5.0f, 2.0f, 2.5f, 100.0f}) {
        EXPECT_EQ(single.Evaluate(t), 7.0f) << "t = " << t;
    }
}

TEST(AnimationCurveTest, LinearAndConstantCurves) {
    // The slope is (20 - 10) / (3 - 1) = 5 per second, so 1.5 gives 10 + 0.5 * 5 = 12.5. Times 0
    // and 4 hold the end values.
    const AnimationCurve linear = AnimationCurve::Linear(1.0f, 10.0f, 3.0f, 20.0f);
    const float cases[][2] = {{1.0f, 10.0f}, {1.5f, 12.5f}, {2.0f, 15.0f},
                              {3.0f, 20.0f}, {0.0f, 10.0f}, {4.0f, 20.0f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(linear.Evaluate(c[0]), c[1], 1e-4f) << "t = " << c[0];
    }
    const AnimationCurve constant = AnimationCurve::Constant(0.0f, 1.0f, 4.0f);
    EXPECT_EQ(constant.Evaluate(0.3f), 4.0f);
    // Both keys sit at time 2, where a slope would divide by zero; the curve must act as a step
    // from 1 to 5.
    const AnimationCurve instant = AnimationCurve::Linear(2.0f, 1.0f, 2.0f, 5.0f);
    EXPECT_EQ(instant.Evaluate(1.0f), 1.0f);
    EXPECT_EQ(instant.Evaluate(3.0f), 5.0f);
}

TEST(AnimationCurveTest, EaseInOutIsFlatAtTheEndsAndSymmetric) {
    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 2.0f, 1.0f);
    EXPECT_NEAR(ease.Evaluate(1.0f), 0.5f, 1e-5f);
    EXPECT_NEAR(ease.Evaluate(0.5f) + ease.Evaluate(1.5f), 1.0f, 1e-5f);
    // Near the ends it moves far slower than a straight line would.
    EXPECT_LT(ease.Evaluate(0.02f), 0.01f * 0.1f);
    // At 0.02 of 2 seconds a straight line would have reached 0.01, and the limit is a tenth of
    // that. The eased curve is at about 0.0003 there, and 1.98 mirrors it at the other end.
    EXPECT_GT(ease.Evaluate(1.98f), 1.0f - 0.01f * 0.1f);
}

TEST(AnimationCurveTest, TangentsAreSlopesPerSecond) {
    // Hermite with p0 = p1 = 0: the value at the midpoint is (m0 - m1) * duration / 8.
    const AnimationCurve bump({{0.0f, 0.0f, 0.0f, 3.0f}, {2.0f, 0.0f, -1.0f, 0.0f}});
    EXPECT_NEAR(bump.Evaluate(1.0f), (3.0f + 1.0f) * 2.0f / 8.0f, 1e-5f);
    // The slope leaving the first key matches its out tangent.
    const float h = 1e-3f;
    // The curve already bends a little within this millisecond and measures about 2.9975, hence
    // the wider tolerance.
    EXPECT_NEAR((bump.Evaluate(h) - bump.Evaluate(0.0f)) / h, 3.0f, 1e-2f);
}

TEST(AnimationCurveTest, InfiniteTangentHoldsTheEarlierKey) {
    // An infinite tangent on either side of a segment is enough: the first segment has it leaving
    // its start key, the second entering its end key. At a key's exact time that key's own value
    // counts.
    const AnimationCurve steps(
        {{0.0f, 1.0f, 0.0f, kInfinity}, {1.0f, 2.0f, 0.0f, 0.0f}, {2.0f, 3.0f, kInfinity, 0.0f}});
    EXPECT_EQ(steps.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(steps.Evaluate(1.0f), 2.0f);
    EXPECT_EQ(steps.Evaluate(1.5f), 2.0f);
    EXPECT_EQ(steps.Evaluate(2.0f), 3.0f);
}

TEST(AnimationCurveTest, WrapModesOutsideTheKeys) {
    struct Case {
        WrapMode mode;
        float time;
        float expected;
    };
    // A ramp from 0 at t = 1 to 1 at t = 3.
    const Case cases[] = {
        {WrapMode::Clamp, -4.0f, 0.0f},    {WrapMode::Clamp, 9.0f, 1.0f},
        {WrapMode::Loop, 3.5f, 0.25f},     {WrapMode::Loop, 0.5f, 0.75f},
        {WrapMode::Loop, 7.0f, 0.0f},      {WrapMode::Loop, -10.5f, 0.25f},
        {WrapMode::PingPong, 3.5f, 0.75f}, {WrapMode::PingPong, 0.5f, 0.25f},
        {WrapMode::PingPong, 5.0f, 0.0f},  {WrapMode::PingPong, 6.0f, 0.5f},
    };
    // Times are wrapped relative to the first key, with a span of 2. Loop at -10.5 is -11.5 from
    // the start, which wraps to 0.5 and gives 0.25. PingPong repeats after 4, so 6.0 is 5 from the
    // start, wraps to 1 and gives 0.5. Loop at 7.0 lands exactly on a cycle boundary and gives the
    // first value, not the last.
    for (const auto& c : cases) {
        AnimationCurve ramp = AnimationCurve::Linear(1.0f, 0.0f, 3.0f, 1.0f);
        ramp.preWrapMode = c.mode;
        ramp.postWrapMode = c.mode;
        EXPECT_NEAR(ramp.Evaluate(c.time), c.expected, 1e-4f)
            << "mode " << static_cast<int>(c.mode) << ", t = " << c.time;
    }
}

TEST(AnimationCurveTest, BeforeAndAfterWrapIndependently) {
    AnimationCurve ramp = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    ramp.preWrapMode = WrapMode::Clamp;
    ramp.postWrapMode = WrapMode::Loop;
    EXPECT_NEAR(ramp.Evaluate(-0.5f), 0.0f, 1e-5f);
    EXPECT_NEAR(ramp.Evaluate(1.25f), 0.25f, 1e-5f);
}

TEST(AnimationCurveTest, LoopingFollowsAGrowingClock) {
    // A drift curve evaluated at the game clock must keep cycling, however
    // late it gets.
    AnimationCurve drift({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, -1.0f, -1.0f}});
    drift.postWrapMode = WrapMode::Loop;
    // The starts are multiples of the 2 second cycle, so adding 1.0 lands on the peak key however
    // many cycles have passed.
    for (const float cycleStart : {0.0f, 2.0f, 40.0f, 2000.0f}) {
        EXPECT_NEAR(drift.Evaluate(cycleStart + 1.0f), 1.0f, 1e-3f) << "cycle at " << cycleStart;
        EXPECT_NEAR(drift.Evaluate(cycleStart + 0.5f), drift.Evaluate(0.5f), 1e-3f)
            << "cycle at " << cycleStart;
    }
}

TEST(AnimationCurveTest, KeysStayInTimeOrder) {
    // Given out of order on purpose: the constructor has to sort.
    AnimationCurve curve({{2.0f, 20.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}});
    EXPECT_EQ(curve.keys()[0].time, 0.0f);
    EXPECT_EQ(curve.AddKey({1.0f, 10.0f, 0.0f, 0.0f}), 1);
    EXPECT_EQ(curve.AddKey({3.0f, 30.0f, 0.0f, 0.0f}), 3);
    // AddKey returns the index of the new key, or -1 when a key already has that time. The
    // existing key keeps its value of 10.
    EXPECT_EQ(curve.AddKey({1.0f, 99.0f, 0.0f, 0.0f}), -1);
    ASSERT_EQ(curve.length(), 4);
    EXPECT_EQ(curve.keys()[1].value, 10.0f);
    EXPECT_NEAR(curve.Evaluate(1.0f), 10.0f, 1e-5f);
}

TEST(AnimationCurveTest, NonFiniteTimesGiveEndValues) {
    AnimationCurve ramp = AnimationCurve::Linear(0.0f, 2.0f, 1.0f, 4.0f);
    ramp.preWrapMode = WrapMode::Loop;
    ramp.postWrapMode = WrapMode::PingPong;
    // These times can't be wrapped, so the wrap modes set above are bypassed: NaN and minus
    // infinity give the first value, plus infinity the last.
    EXPECT_EQ(ramp.Evaluate(std::nanf("")), 2.0f);
    EXPECT_EQ(ramp.Evaluate(kInfinity), 4.0f);
    EXPECT_EQ(ramp.Evaluate(-kInfinity), 2.0f);
}

}  // namespace
}  // namespace annelid::testing
