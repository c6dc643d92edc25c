#include "host/core/random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

namespace annelid::testing {
namespace {

using namespace host;

// Takes the generator by reference, so the draws advance the caller's state.
std::vector<uint32_t> Draw(Random& random, int count) {
    std::vector<uint32_t> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(random.NextUInt());
    }
    return values;
}

TEST(RandomTest, SameSeedSameSequence) {
    Random first(1234);
    Random second(1234);
    EXPECT_EQ(Draw(first, 50), Draw(second, 50));
    // Reseeding after 50 draws must drop all progress and match a new generator from its first
    // number.
    first.Seed(1234);
    Random fresh(1234);
    EXPECT_EQ(Draw(first, 60), Draw(fresh, 60));
    Random other(1235);
    Random again(1234);
    EXPECT_NE(Draw(other, 10), Draw(again, 10));
}

TEST(RandomTest, SequenceIsPinnedAcrossBuilds) {
    // Replays and tests rely on these exact numbers with every compiler and
    // standard library; a change of generator or of the range mapping shows here.
    Random raw(42);
    EXPECT_EQ(Draw(raw, 3), (std::vector<uint32_t>{0xc2f57bd6u, 0x6b07c4a9u, 0x72b7b29bu}));
    // Each mapped call uses up one raw draw, so these three calls line up with the three numbers
    // above.
    Random mapped(42);
    EXPECT_EQ(mapped.Range(0, 1000), 926);                      // 0xc2f57bd6 % 1000
    EXPECT_EQ(mapped.Range(-50, 50), -41);                      // -50 + 0x6b07c4a9 % 100
    EXPECT_FLOAT_EQ(mapped.Value(), 7518130.0f / 16777215.0f);  // top 24 bits of 0x72b7b29b
}

TEST(RandomTest, IntegerRangesExcludeTheTop) {
    struct Case {
        int a;
        int b;
    };
    // The width of {INT_MIN, INT_MAX} is 2^32 - 1, which does not fit in a signed int, so the
    // subtraction must not be done in one.
    const Case cases[] = {{0, 1},       {0, 2},      {-3, 3}, {10, 13}, {-100, -90}, {INT_MIN, INT_MAX},
                          {0, INT_MAX}, {INT_MIN, 0}};
    Random random(7);
    for (const auto& c : cases) {
        for (int i = 0; i < 2000; ++i) {
            const int value = random.Range(c.a, c.b);
            ASSERT_GE(value, c.a) << "[" << c.a << ", " << c.b << ")";
            ASSERT_LT(value, c.b) << "[" << c.a << ", " << c.b << ")";
        }
    }
}

TEST(RandomTest, EmptyIntegerRangeGivesItsStart) {
    Random random(7);
    EXPECT_EQ(random.Range(5, 5), 5);
    // A reversed range counts as empty: the first argument comes back and the ends are not
    // swapped.
    EXPECT_EQ(random.Range(9, 2), 9);
    EXPECT_EQ(random.Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(RandomTest, IntegerRangeReachesEveryValueEvenly) {
    Random random(99);
    std::array<int, 6> counts{};
    const int draws = 60000;
    for (int i = 0; i < draws; ++i) {
        counts[static_cast<size_t>(random.Range(0, 6))]++;
    }
    for (const int count : counts) {
        // Expects 10000 per value, give or take 1000. The standard deviation is about 91, so an
        // even spread passes with plenty of room.
        EXPECT_NEAR(count, draws / 6, draws / 60);
    }
}

TEST(RandomTest, FloatRangesIncludeBothEnds) {
    struct Case {
        float a;
        float b;
    };
    // Reversed ends are allowed here, unlike for integers. Floats near 1e6 are 0.0625 apart, so
    // the last case would show rounding past an end.
    const Case cases[] = {{0.0f, 1.0f}, {-2.5f, 2.5f}, {5.0f, -5.0f}, {3.0f, 3.0f}, {1e6f, 1e6f + 1.0f}};
    Random random(3);
    for (const auto& c : cases) {
        const float low = std::min(c.a, c.b);
        const float high = std::max(c.a, c.b);
        for (int i = 0; i < 2000; ++i) {
            const float value = random.Range(c.a, c.b);
            ASSERT_GE(value, low) << "[" << c.a << ", " << c.b << "]";
            ASSERT_LE(value, high) << "[" << c.a << ", " << c.b << "]";
        }
    }
    for (int i = 0; i < 2000; ++i) {
        const float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
    }
}

TEST(RandomTest, SharedIsOneSource) {
    Random& shared = Random::Shared();
    EXPECT_EQ(&shared, &Random::Shared());
    shared.Seed(5);
    const uint32_t first = Random::Shared().NextUInt();
    // Reseeds through a fresh call and then draws through the old reference, which only matches if
    // both reach the same state.
    Random::Shared().Seed(5);
    EXPECT_EQ(shared.NextUInt(), first);
}

}  // namespace
}  // namespace annelid::testing
