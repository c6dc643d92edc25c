#include <gtest/gtest.h>

#include <barrier>
#include <string>
#include <thread>
#include <vector>

#include "solver/solver.h"
#include "solver/turn_resolver.h"
#include "support/level_fixture.h"

namespace annelid::testing {
namespace {

struct SearchCase {
    std::filesystem::path file;
    int64_t maxStates;
};

void PrintTo(const SearchCase& c, std::ostream* os) {
    *os << c.file.filename().string() << " limit " << c.maxStates;
}

class OnThreads : public ::testing::TestWithParam<SearchCase> {};

// Several levels side by side find what one finds: the same verdict, the same
// solution and the same count of positions, for any number of threads.
TEST_P(OnThreads, FindsWhatOneThreadFinds) {
    const LevelFixture fixture(GetParam().file);
    SolveOptions options;
    options.maxStates = GetParam().maxStates;
    const SolveResult one = Solve(fixture.level(), fixture.registry(), options);
    for (int32_t threads : {2, 5}) {
        SCOPED_TRACE(threads);
        options.threads = threads;
        const SolveResult many = Solve(fixture.level(), fixture.registry(), options);
        EXPECT_EQ(many.status, one.status);
        EXPECT_EQ(many.moveString, one.moveString);
        EXPECT_EQ(many.states, one.states);
        EXPECT_EQ(many.expanded, one.expanded);
        EXPECT_EQ(many.depth, one.depth);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, OnThreads,
    ::testing::Values(SearchCase{LevelFixture::Data("room.json"), 1000000},
                      SearchCase{LevelFixture::Data("walled-off.json"), 1000000},
                      // Wide enough that every thread gets a share.
                      SearchCase{LevelFixture::Data("open-room.json"), 3000},
                      SearchCase{LevelFixture::Data("room.json"), 25},
                      SearchCase{LevelFixture::Shipped("zone0/06-two-worms.json"), 1000000},
                      SearchCase{LevelFixture::Shipped("zone0/06-two-worms.json"), 300},
                      SearchCase{LevelFixture::Shipped("zone1/08-one-way-wireless.json"), 1000000}));

// What class-wide state a level keeps (its input, its wireless links, the
// power lookups) must be its thread's own: two levels started together and
// played move for move in lockstep end where each ends alone. The scripts are
// of one length, so both threads meet at every move.
TEST(TwoLevelsOnTwoThreads, PlayIndependently) {
    const LevelFixture fixture(LevelFixture::Shipped("zone1/08-one-way-wireless.json"));
    const std::vector<std::string> scripts = {fixture.solution(), "LLDUR"};
    std::vector<StateKey> alone;
    for (const std::string& script : scripts) {
        TurnResolver resolver(fixture.level(), fixture.registry());
        resolver.PlayScripted(Moves(script));
        alone.push_back(resolver.Ended() ? "ended" : resolver.Key());
    }

    std::barrier sync(2);
    std::vector<StateKey> together(2);
    std::vector<std::thread> threads;
    for (size_t k = 0; k < 2; ++k) {
        threads.emplace_back([&, k] {
            TurnResolver resolver(fixture.level(), fixture.registry());
            sync.arrive_and_wait();
            for (MoveInput input : Moves(scripts[k])) {
                resolver.PlayScripted(std::vector<MoveInput>{input});
                sync.arrive_and_wait();
            }
            together[k] = resolver.Ended() ? "ended" : resolver.Key();
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(alone[0], "ended");
    EXPECT_EQ(together, alone);
}

}  // namespace
}  // namespace annelid::testing
