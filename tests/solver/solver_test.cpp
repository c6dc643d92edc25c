#include "solver/solver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/level_fixture.h"

namespace annelid::testing {
namespace {

struct KnownLevel {
    std::filesystem::path file;
    size_t shortest;
};

// Prints only the file name, so test output does not depend on where the tree is checked out.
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

// The room needs six moves, so a search held to five positions stops before it finds the goal. The
// count must equal the limit exactly, not run past it.
TEST(Solve, StopsAtTheStateLimit) {
    const LevelFixture fixture(LevelFixture::Data("room.json"));
    SolveOptions options;
    options.maxStates = 5;
    const SolveResult result = Solve(fixture.level(), fixture.registry(), options);
    EXPECT_EQ(result.status, SolveStatus::LimitReached);
    EXPECT_EQ(result.states, 5);
}

TEST(Solve, ALimitOfOneStateHoldsTheStartAndExpandsNothing) {
    const LevelFixture fixture(LevelFixture::Data("room.json"));
    SolveOptions options;
    options.maxStates = 1;
    const SolveResult result = Solve(fixture.level(), fixture.registry(), options);
    EXPECT_EQ(result.status, SolveStatus::LimitReached);
    EXPECT_EQ(result.states, 1);
    EXPECT_EQ(result.expanded, 0);
    EXPECT_FALSE(result.outOfTime);
}

TEST(Solve, ADeadlineAlreadyPastEndsTheSearchAsTheLimitDoes) {
    const LevelFixture fixture(LevelFixture::Data("open-room.json"));
    SolveOptions options;
    options.deadline = std::chrono::steady_clock::now();
    const SolveResult result = Solve(fixture.level(), fixture.registry(), options);
    EXPECT_EQ(result.status, SolveStatus::LimitReached);
    EXPECT_TRUE(result.outOfTime);
    EXPECT_EQ(result.states, 1);
}

struct TurnsCase {
    const char* file;
    const char* why;  // empty: the compact copy takes it
};

void PrintTo(const TurnsCase& c, std::ostream* os) {
    *os << c.file;
}

class SaysWhyTurnsAreSlow : public ::testing::TestWithParam<TurnsCase> {};

// A level the compact copy refuses plays hundreds of times slower: whoever
// waits is told why, once, before the search.
TEST_P(SaysWhyTurnsAreSlow, OnceBeforeTheSearch) {
    const LevelFixture fixture(LevelFixture::Data(GetParam().file));
    SolveOptions options;
    std::vector<std::string> told;
    options.realRules = [&](const std::string& why) { told.push_back(why); };
    const SolveResult result = Solve(fixture.level(), fixture.registry(), options);
    ASSERT_EQ(result.status, SolveStatus::Solved);
    EXPECT_EQ(result.moveString, "RRR");
    const std::string expected = GetParam().why;
    EXPECT_EQ(result.compactTurns, expected.empty());
    EXPECT_EQ(result.compactRefused.empty(), expected.empty());
    EXPECT_EQ(result.compactRefused.find(expected), 0u) << result.compactRefused;
    if (expected.empty()) {
        EXPECT_TRUE(told.empty());
    } else {
        EXPECT_EQ(told, std::vector<std::string>{result.compactRefused});
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, SaysWhyTurnsAreSlow,
                         ::testing::Values(TurnsCase{"corridor-3.json", ""},
                                           TurnsCase{"wide-corridor.json", "the grid is too large"}));

TEST(Solve, StartsFromWhereTheGivenMovesLeaveTheLevel) {
    const LevelFixture fixture(LevelFixture::Data("corridor-7.json"));
    SolveOptions options;
    std::string error;
    // Z takes back the third R, so four R and one Z leave three steps done. Of the corridor's
    // seven, four remain.
    options.after = *ParseMoves("RRRZR", error);
    const SolveResult result = Solve(fixture.level(), fixture.registry(), options);
    ASSERT_EQ(result.status, SolveStatus::Solved);
    EXPECT_EQ(result.moveString, "RRRR");
}

// The three given moves use up the whole solution. This has a status of its own, apart from Solved
// with an empty move list.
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
    // Eight letters for a solution of seven moves: the N is written in the string but not counted
    // in moves. Switching once and then staying with that worm is the order the solver must pick
    // among equally short ones.
    EXPECT_EQ(result.moveString, "LNLLLLLL");
}

}  // namespace
}  // namespace annelid::testing
