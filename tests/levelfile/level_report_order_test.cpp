#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levelfile/level_file.h"
#include "support/level_drawing.h"

namespace annelid::testing {
namespace {

std::string Level(const std::string& objects) {
    return R"({"format": "annelid-level/1", "terrain": ["########", "#......#", "#......#", "#......#",)"
           R"( "########"], "objects": [)" +
           objects + "]}";
}

// Each problem as "object: message", in the order the loader reported it.
std::vector<std::string> Reported(const LevelErrors& errors) {
    std::vector<std::string> lines;
    for (const LevelError& error : errors.All())
        lines.push_back(error.object + ": " + error.message);
    return lines;
}

// The goal checks report goal by goal in file order, and under each goal the
// segments standing on it in file order, however the objects are spread.
TEST(LevelReportOrder, GoalPadProblemsFollowTheGoalsThenTheSegments) {
    const std::string text =
        Level(R"({"id": "h", "kind": "head", "at": [1, 1]}, {"id": "g1", "kind": "goal", "at": [2, 1]},)"
              R"( {"id": "b", "kind": "body", "at": [2, 1]}, {"id": "g2", "kind": "goal", "at": [1, 1]},)"
              R"( {"id": "k", "kind": "head", "at": [2, 1]}, {"id": "g3", "kind": "goal", "at": [2, 1]})");
    const LevelLoad load = ParseLevelFile(text, "goals.json", LevelRegistry());
    ASSERT_FALSE(load.file.has_value());
    const std::vector<std::string> expected = {
        "k: cell (2, 1) is already taken by 'b'",  "g1: worm segment 'b' starts on the goal",
        "g1: worm segment 'k' starts on the goal", "g2: worm segment 'h' starts on the goal",
        "g3: goal 'g1' is on this cell already",   "g3: worm segment 'b' starts on the goal",
        "g3: worm segment 'k' starts on the goal",
    };
    EXPECT_EQ(Reported(load.errors), expected) << load.errors.ToString();
}

// A node's one-way sockets are warned about neighbour by neighbour in file
// order, not in the order its sockets are listed.
TEST(LevelReportOrder, OneWaySocketWarningsFollowTheFileOrderOfTheNeighbours) {
    const std::string text =
        Level(R"({"id": "h", "kind": "head", "at": [6, 3]}, {"id": "goal", "kind": "goal", "at": [6, 1]},)"
              R"( {"id": "left", "kind": "relay", "at": [2, 2], "sockets": []},)"
              R"( {"id": "hub", "kind": "source", "at": [3, 2], "sockets": [[1, 0], [0, 1], [-1, 0]]},)"
              R"( {"id": "up", "kind": "relay", "at": [3, 3], "sockets": []},)"
              R"( {"id": "right", "kind": "relay", "at": [4, 2], "sockets": [[1, 0]]})");
    const LevelLoad load = ParseLevelFile(text, "sockets.json", LevelRegistry());
    ASSERT_TRUE(load.file.has_value()) << load.errors.ToString();
    auto oneWay = [](const std::string& to) {
        return "hub: a socket reaches '" + to + "', but no socket of '" + to +
               "' covers a source cell of 'hub', so power never passes from it to '" + to + "'";
    };
    const std::vector<std::string> expected = {oneWay("left"), oneWay("up"), oneWay("right")};
    EXPECT_EQ(Reported(load.warnings), expected) << load.warnings.ToString();
}

}  // namespace
}  // namespace annelid::testing
