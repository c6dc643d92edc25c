#include "headless/headless_player.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

namespace annelid::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kCorridor = fs::path(ANNELID_CONTENT_DIR) / "levels" / "zone0" / "01-corridor.json";
const fs::path kPlate = fs::path(ANNELID_CONTENT_DIR) / "levels" / "zone1" / "01-held-by-a-block.json";
const fs::path kOneSided = fs::path(ANNELID_TEST_DATA_DIR) / "data" / "one-sided.json";
const fs::path kOverlap = fs::path(ANNELID_TEST_DATA_DIR) / "data" / "overlap.json";
const fs::path kBreaksAtStart = fs::path(ANNELID_TEST_DATA_DIR) / "data" / "breaks-at-the-start.json";
const fs::path kNestedTooDeep = fs::path(ANNELID_TEST_DATA_DIR) / "data" / "nested-too-deep.json";

struct PlayCase {
    const char* name;
    fs::path level;
    const char* moves;
    bool trace;
    int exitCode;
    const char* outputHas;  // in standard output ("" for none expected)
    const char* errorHas;   // in standard error
};

void PrintTo(const PlayCase& c, std::ostream* os) {
    *os << c.name;
}

const PlayCase kPlays[] = {
    {"SolutionWins", kCorridor, "RRRRRUU", false, 0, "\nresult: won in 7 moves\n", ""},
    {"SpacesAreIgnored", kCorridor, "RRR RR UU", false, 0, "\nresult: won in 7 moves\n", ""},
    {"NoMovesIsNotWon", kCorridor, "", false, 0, "\nresult: not won\n", ""},
    {"UndoneMovesDoNotCount", kCorridor, "RZRRRRRUU", false, 0, "\nresult: won in 7 moves\n", ""},
    {"RestartStartsTheCountAgain", kCorridor, "RRXRRRRRUU", false, 0, "\nresult: won in 7 moves\n", ""},
    {"MovesAfterTheWinAreNotPlayed", kCorridor, "RRRRRUULLL", false, 0, "\nresult: won in 7 moves\n", ""},
    {"TracePrintsEveryBatch", kCorridor, "RRRRRUU", true, 0, "  batch 2: WormDoneCommand", ""},
    {"TraceShowsThePowerOfTheSettledStart", kPlate, "", true, 0, "  power at setup: reached plate off\n", ""},
    {"TraceShowsWhatEachEvaluationReachedAndPowered", kPlate, "RR", true, 0,
     "> R\n  batch 0: PushableCommand ; WormMoveCommand ; \n  batch 1: ActionCommand ; \n"
     "  power after the move: reached plate on, goal on (0 batches)\n",
     ""},
    {"TraceShowsTheStatesRecomputedAfterUndo", kPlate, "RRZ", true, 0,
     "  undone\n  power states only: reached plate off\n", ""},
    {"OneSidedNodesAreAWarningAndStillPlay", kOneSided, "", false, 0, "\nresult: not won\n",
     "one-sided.json: object 'power', field 'sockets': a socket reaches 'relay'"},
    {"UnknownLetterIsRefusedWithItsPosition", kCorridor, "RR q", false, 2, "", "move 4: 'q' is not a move"},
    {"BrokenFileIsRefused", kOverlap, "R", false, 2, "", "object 'stone', field 'at'"},
    {"LevelThatBreaksAsItSettlesIsRefused", kBreaksAtStart, "R", false, 2, "",
     "breaks-at-the-start.json: object 'crate': it is destroyed while the level settles"},
    {"MissingFileIsRefused", "no-such-level.json", "R", false, 2, "", "no-such-level.json: cannot read"},
    {"FileNestedTooDeepIsRefused", kNestedTooDeep, "R", false, 2, "",
     "nested-too-deep.json: line 1, column 103: arrays and objects are nested deeper than the limit of 64"},
};

class HeadlessPlay : public ::testing::TestWithParam<PlayCase> {};

TEST_P(HeadlessPlay, ReportsThroughOutputAndExitCode) {
    const PlayCase& c = GetParam();
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(PlayLevel({c.level, c.moves, c.trace}, out, err), c.exitCode) << err.str();
    if (*c.outputHas) {
        EXPECT_NE(out.str().find(c.outputHas), std::string::npos) << out.str();
    }
    if (*c.errorHas) {
        EXPECT_NE(err.str().find(c.errorHas), std::string::npos) << err.str();
    }
    if (c.exitCode != 0) {
        EXPECT_EQ(out.str(), "") << "nothing is played when the input is refused";
    } else if (!*c.errorHas) {
        EXPECT_EQ(err.str(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Level, HeadlessPlay, ::testing::ValuesIn(kPlays),
                         [](const ::testing::TestParamInfo<PlayCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace annelid::testing
