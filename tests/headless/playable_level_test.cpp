#include "headless/playable_level.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/register_level_components.h"

namespace annelid::testing {
namespace {

struct StartCase {
    const char* name;
    std::string objects;
    // The objects the settled start breaks, in scene order; none for a playable level.
    std::vector<std::string> broken;
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

const std::string kHead = R"({"id": "h", "kind": "head", "at": [1, 1], "destructible": true})";
const std::string kGoal = R"({"id": "g", "kind": "goal", "at": [7, 1]})";

const StartCase kStarts[] = {
    {"BombThatIsItsOwnSource",
     R"({"id": "crate", "kind": "block", "at": [3, 2], "destructible": true}, )"
     R"({"id": "bomb", "kind": "bomb", "at": [4, 2], "isSource": true})",
     {"crate", "bomb"}},
    {"CutterFedFromTheStartBreaksTheHead",
     R"({"id": "power", "kind": "source", "at": [3, 2]}, )"
     R"({"id": "cut", "kind": "cutter", "at": [3, 1], "face": "L"})",
     {"h"}},
    {"SplittingBlockLosesACell",
     R"({"id": "bar", "kind": "block", "at": [4, 1], "cells": [[0, 0], [1, 0]], "splits": true}, )"
     R"({"id": "power", "kind": "source", "at": [3, 2]}, )"
     R"({"id": "cut", "kind": "cutter", "at": [3, 1], "face": "R", "reach": 1})",
     {"bar"}},
    {"BombThatWaitsForAPlate",
     R"({"id": "crate", "kind": "block", "at": [3, 2], "destructible": true}, )"
     R"({"id": "plate", "kind": "button", "at": [5, 2], "passWhen": "pressed"}, )"
     R"({"id": "bomb", "kind": "bomb", "at": [4, 2]})",
     {}},
    {"NothingThatDestroys", R"({"id": "power", "kind": "source", "at": [3, 2]})", {}},
};

class SettledStart : public ::testing::TestWithParam<StartCase> {};

// The player must get the error when loading, not a level that undoes its own start.
TEST_P(SettledStart, RefusesALevelThatBreaksBeforeTheFirstMove) {
    const StartCase& c = GetParam();
    host::ComponentRegistry registry;
    RegisterLevelComponents(registry);
    const std::string text =
        R"({"format": "annelid-level/1", "terrain": ["#########", "#.......#", "#.......#", "#########"],)"
        R"( "objects": [)" +
        kHead + ", " + kGoal + ", " + c.objects + "]}";
    LevelLoad load = ParseLevelFile(text, "start.json", registry);
    ASSERT_TRUE(load.file.has_value()) << load.errors.ToString();
    CheckSettledStart(load, registry);
    std::vector<std::string> broken;
    for (const LevelError& error : load.errors.All()) {
        broken.push_back(error.object);
        EXPECT_NE(error.ToString().find("start.json: object '" + error.object +
                                        "': it is destroyed while the level settles at the start"),
                  std::string::npos)
            << error.ToString();
    }
    EXPECT_EQ(broken, c.broken);
    EXPECT_EQ(load.file.has_value(), c.broken.empty()) << "a level that breaks at the start loads nothing";
}

INSTANTIATE_TEST_SUITE_P(Level, SettledStart, ::testing::ValuesIn(kStarts),
                         [](const ::testing::TestParamInfo<StartCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace annelid::testing
