#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "headless/headless_player.h"
#include "support/file_param_name.h"

namespace annelid::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kReplays = fs::path(ANNELID_TEST_DATA_DIR) / ".." / "replays";

// A replay file: a header of "key: value" lines (and "#" comments), then
// "expect:" and the exact output `annelid-cli play` must print.
//   level: levels/shove.json      (relative to the replay file)
//   moves: RRU Z
//   expect:
//   <board and result lines>
struct Replay {
    fs::path level;
    std::string moves;
    std::string expected;
    std::string problem;
};

Replay ReadReplay(const fs::path& file) {
    Replay replay;
    std::ifstream in(file);
    if (!in) {
        replay.problem = "cannot read " + file.string();
        return replay;
    }
    std::string line;
    bool haveLevel = false;
    bool haveMoves = false;
    while (std::getline(in, line)) {
        if (line == "expect:")
            break;
        if (line.empty() || line[0] == '#')
            continue;
        if (line.rfind("level: ", 0) == 0) {
            replay.level = file.parent_path() / line.substr(7);
            haveLevel = true;
        } else if (line.rfind("moves:", 0) == 0) {
            replay.moves = line.size() > 6 ? line.substr(7) : "";
            haveMoves = true;
        } else {
            replay.problem = "unknown header line '" + line + "'";
            return replay;
        }
    }
    std::ostringstream rest;
    rest << in.rdbuf();
    replay.expected = rest.str();
    if (!haveLevel || !haveMoves)
        replay.problem = "a replay needs a level: and a moves: line";
    return replay;
}

std::vector<fs::path> ReplayFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(kReplays)) {
        if (entry.path().extension() == ".replay")
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

class ReplayFile : public ::testing::TestWithParam<fs::path> {};

TEST_P(ReplayFile, PlaysToTheRecordedBoard) {
    const Replay replay = ReadReplay(GetParam());
    ASSERT_TRUE(replay.problem.empty()) << replay.problem;
    std::ostringstream out;
    std::ostringstream err;
    const int code = PlayLevel({replay.level, replay.moves, false}, out, err);
    ASSERT_EQ(code, 0) << err.str();
    EXPECT_EQ(out.str(), replay.expected);
}

INSTANTIATE_TEST_SUITE_P(Level, ReplayFile, ::testing::ValuesIn(ReplayFiles()), FileParamName);

}  // namespace
}  // namespace annelid::testing
