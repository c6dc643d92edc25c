#include "level/headless_player.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

namespace annelid::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kCorridor = fs::path(ANNELID_CONTENT_DIR) / "levels" / "zone0" / "01-corridor.json";
const fs::path kOverlap = fs::path(ANNELID_TEST_DATA_DIR) / "data" / "overlap.json";

struct PlayCase {
    const char* name;
    fs::path level;
    const char* moves;
    bool trace;
    int exitCode;
    const char* outputHas;  // in standard output ("" for none expected)
    const char* errorHas;   // in standard error
};

// The test library finds this through the type's namespace and prints the name in its reports
// instead of the raw bytes of the row.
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
    {"UnknownLetterIsRefusedWithItsPosition", kCorridor, "RR q", false, 2, "", "move 4: 'q' is not a move"},
    {"BrokenFileIsRefused", kOverlap, "R", false, 2, "", "object 'stone', field 'at'"},
    {"MissingFileIsRefused", "no-such-level.json", "R", false, 2, "", "no-such-level.json: cannot read"},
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
    } else {
        EXPECT_EQ(err.str(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Level, HeadlessPlay, ::testing::ValuesIn(kPlays),
                         [](const ::testing::TestParamInfo<PlayCase>& info) {
                             // Used as the test's name without any change, so row names must be
                             // unique and made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace annelid::testing
