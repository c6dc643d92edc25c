#include "solver/solver.h"

#include <gtest/gtest.h>

#include <string>

#include "support/level_fixture.h"

namespace annelid::testing {
namespace {

struct KnownLevel {
    std::filesystem::path file;
    size_t shortest;
};

void PrintTo(const KnownLevel& level, std::ostream* os) {
    *os << level.file.filename().string();
}

class ShortestSolution : public ::testing::TestWithParam<KnownLevel> {};

// Each level's shortest length is known by hand (the shipped ones by their
// authors); the letters found must win through the real frame loop in exactly
// that many moves.
TEST_P(ShortestSolution, IsFoundAndWinsWhenPlayed) {
    const KnownLevel& known = GetParam();
    const LevelFixture fixture(known.file);
    const SolveResult result = Solve(fixture.level(), fixture.registry(), {});
    ASSERT_EQ(result.status, SolveStatus::Solved);
    EXPECT_EQ(result.moves.size(), known.shortest);
    EXPECT_EQ(WonInMoves(known.file, result.moveString), static_cast<int>(known.shortest))
        << result.moveString;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ShortestSolution,
    ::testing::Values(KnownLevel{LevelFixture::Data("corridor-1.json"), 1},
                      KnownLevel{LevelFixture::Data("corridor-3.json"), 3},
                      KnownLevel{LevelFixture::Data("corridor-7.json"), 7},
                      KnownLevel{LevelFixture::Data("room.json"), 6},
                      KnownLevel{LevelFixture::Data("block-in-the-way.json"), 7},
                      // One step away, but the counter lights the goal only on the fourth evaluation.
                      KnownLevel{LevelFixture::Data("counter-wait.json"), 3},
                      KnownLevel{LevelFixture::Shipped("zone0/01-corridor.json"), 7},
                      KnownLevel{LevelFixture::Shipped("zone0/06-two-worms.json"), 7},
                      KnownLevel{LevelFixture::Shipped("zone0/07-shove.json"), 6}));

TEST(Solve, ProvesAWalledOffGoalUnreachable) {
    const LevelFixture fixture(LevelFixture::Data("walled-off.json"));
    const SolveResult result = Solve(fixture.level(), fixture.registry(), {});
    EXPECT_EQ(result.status, SolveStatus::Unsolvable);
    EXPECT_TRUE(result.moves.empty());
    // Three cells, four facings at most: the search saw each position once.
    EXPECT_GT(result.states, 1);
    EXPECT_LE(result.states, 12);
}

TEST(Solve, StopsAtTheStateLimit) {
    const LevelFixture fixture(LevelFixture::Data("room.json"));
    SolveOptions options;
    options.maxStates = 5;
    const SolveResult result = Solve(fixture.level(), fixture.registry(), options);
    EXPECT_EQ(result.status, SolveStatus::LimitReached);
    EXPECT_EQ(result.states, 5);
}

TEST(Solve, StartsFromWhereTheGivenMovesLeaveTheLevel) {
    const LevelFixture fixture(LevelFixture::Data("corridor-7.json"));
    SolveOptions options;
    std::string error;
    options.after = *ParseMoves("RRRZR", error);
    const SolveResult result = Solve(fixture.level(), fixture.registry(), options);
    ASSERT_EQ(result.status, SolveStatus::Solved);
    EXPECT_EQ(result.moveString, "RRRR");
}

TEST(Solve, ReportsALevelWonByTheGivenMoves) {
    const LevelFixture fixture(LevelFixture::Data("corridor-3.json"));
    SolveOptions options;
    std::string error;
    options.after = *ParseMoves("RRR", error);
    EXPECT_EQ(Solve(fixture.level(), fixture.registry(), options).status, SolveStatus::AlreadyWon);
}

TEST(Solve, PrefersTheWormThatJustMovedAmongShortestSolutions) {
    const LevelFixture fixture(LevelFixture::Shipped("zone0/06-two-worms.json"));
    const SolveResult result = Solve(fixture.level(), fixture.registry(), {});
    ASSERT_EQ(result.status, SolveStatus::Solved);
    EXPECT_EQ(result.moveString, "LNLLLLLL");
}

}  // namespace
}  // namespace annelid::testing
