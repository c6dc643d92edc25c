#include "solver/reachable.h"

#include <gtest/gtest.h>

#include <string>

#include "support/level_fixture.h"

namespace annelid::testing {
namespace {

struct ReachCase {
    std::string name;
    std::string file;
    int64_t positions;
    int64_t deadEnds;
};

void PrintTo(const ReachCase& c, std::ostream* out) {
    *out << c.name;
}

class ReachableFigures : public ::testing::TestWithParam<ReachCase> {};

// A lone head in a corridor three cells from the goal: at the first cell it
// can face all four ways, at the second too (left when it came back), at the
// third never left (it would have come from the pad). Eleven positions, all
// winnable in the open corridor and none behind the wall.
INSTANTIATE_TEST_SUITE_P(Fixtures, ReachableFigures,
                         ::testing::Values(ReachCase{"open_corridor", "corridor-3.json", 11, 0},
                                           ReachCase{"walled_off", "walled-off.json", 11, 11}),
                         [](const ::testing::TestParamInfo<ReachCase>& info) { return info.param.name; });

TEST_P(ReachableFigures, CountsEveryPositionAndTheLostOnes) {
    const LevelFixture fixture(LevelFixture::Data(GetParam().file));
    for (bool compact : {true, false}) {
        const Reachable reach = ExploreReachable(fixture.level(), fixture.registry(), 1000, compact);
        EXPECT_FALSE(reach.overLimit);
        EXPECT_EQ(reach.positions, GetParam().positions) << (compact ? "compact" : "real rules");
        EXPECT_EQ(reach.deadEnds, GetParam().deadEnds) << (compact ? "compact" : "real rules");
    }
}

// Shoved toward the goal, the block ends on the pad and seals it: every
// position after that shove is lost. The real rules, which start a fresh
// level after each win, count the same.
TEST(Reachable, TheRealRulesCountAsTheCompactCopy) {
    const LevelFixture fixture(LevelFixture::Data("block-in-the-way.json"));
    const Reachable compact = ExploreReachable(fixture.level(), fixture.registry(), 1000, true);
    const Reachable real = ExploreReachable(fixture.level(), fixture.registry(), 1000, false);
    EXPECT_EQ(compact.positions, 126);
    EXPECT_EQ(compact.deadEnds, 62);
    EXPECT_EQ(real.positions, compact.positions);
    EXPECT_EQ(real.deadEnds, compact.deadEnds);
}

TEST(Reachable, PastTheLimitSaysSoInsteadOfCounting) {
    const LevelFixture fixture(LevelFixture::Data("block-in-the-way.json"));
    const Reachable reach = ExploreReachable(fixture.level(), fixture.registry(), 50);
    EXPECT_TRUE(reach.overLimit);
    EXPECT_EQ(reach.positions, 50);
}

}  // namespace
}  // namespace annelid::testing
