#include "solver/fingerprint_set.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace annelid::testing {
namespace {

// Nine keys make 36 pairs. The empty string and the runs of one and two zero bytes differ only in
// length, so a hash that merely padded with zeros would fail here. The two fields are compared
// separately, because a pair that agreed in just one of them must fail too.
TEST(Fingerprint, TellsApartKeysThatDifferInOneByteOrInLength) {
    const std::vector<std::string> keys = {
        "",         std::string(1, '\0'), std::string(2, '\0'), "a", "b", "abcdefgh",
        "abcdefgi", "abcdefghi",          std::string(64, 'x')};
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_NE(FingerprintOf(keys[i]), Fingerprint{}) << i;
        for (size_t j = i + 1; j < keys.size(); ++j) {
            const Fingerprint x = FingerprintOf(keys[i]);
            const Fingerprint y = FingerprintOf(keys[j]);
            EXPECT_NE(x.a, y.a) << i << " " << j;
            EXPECT_NE(x.b, y.b) << i << " " << j;
        }
    }
}

// A fixed seed makes a failure repeatable. Setting the low bit keeps the second value of each
// fingerprint from being zero.
std::vector<Fingerprint> Random(size_t count, uint64_t seed) {
    std::mt19937_64 random(seed);
    std::vector<Fingerprint> out(count);
    for (Fingerprint& f : out)
        f = {random(), random() | 1};
    return out;
}

TEST(FingerprintSet, KeepsEveryMemberThroughGrowthAndNothingElse) {
    FingerprintSet set;
    const std::vector<Fingerprint> members = Random(200000, 1);
    for (const Fingerprint& f : members)
        ASSERT_TRUE(set.Insert(f));
    EXPECT_EQ(set.Size(), members.size());
    EXPECT_GE(set.Capacity(), members.size());
    for (const Fingerprint& f : members) {
        ASSERT_TRUE(set.Contains(f));
        ASSERT_FALSE(set.Insert(f));
    }
    for (const Fingerprint& f : Random(20000, 2))
        EXPECT_FALSE(set.Contains(f));
    EXPECT_EQ(set.Size(), members.size());
    // Full enough to be worth its keep, at any moment of growth.
    EXPECT_LT(static_cast<double>(set.Bytes()) / static_cast<double>(members.size()), 16.0 / 0.74);
}

// Values that share a first half, or crowd the end of the table where a run
// can only spill into the tail, are still told apart.
TEST(FingerprintSet, SeparatesCrowdedValues) {
    constexpr uint64_t kTop = std::numeric_limits<uint64_t>::max();
    struct Case {
        const char* name;
        Fingerprint (*make)(uint64_t k);
    };
    const Case cases[] = {
        {"same first half",
         [](uint64_t k) {
             return Fingerprint{42, k + 1};
         }},
        {"at the top",
         [](uint64_t k) {
             return Fingerprint{kTop - k, 7};
         }},
        {"at zero",
         [](uint64_t k) {
             // Starts at {0, 1}: the first half may be zero, but k + 1 keeps the second from being
             // zero.
             return Fingerprint{k, k + 1};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FingerprintSet set;
        for (uint64_t k = 0; k < 3000; ++k)
            ASSERT_TRUE(set.Insert(c.make(k)));
        for (uint64_t k = 0; k < 3000; ++k) {
            ASSERT_TRUE(set.Contains(c.make(k)));
            ASSERT_FALSE(set.Insert(c.make(k)));
        }
        // The nearest value left out: in the first case {42, 3001}, next to the last member {42,
        // 3000}.
        EXPECT_FALSE(set.Contains(c.make(3000)));
        EXPECT_EQ(set.Size(), 3000u);
    }
}

}  // namespace
}  // namespace annelid::testing
