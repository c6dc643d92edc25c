#include <gtest/gtest.h>

#include <string>

#include "host/core/scene.h"
#include "levelfile/level_file.h"
#include "support/level_drawing.h"
#include "world/head.h"
#include "world/worm_start.h"

namespace annelid::testing {
namespace {

// A small valid level; each broken case changes one thing in it.
std::string Level(const std::string& objects, const std::string& worms = "[]",
                  const std::string& terrain = R"(["#######", "#.....#", "#.....#", "#######"])",
                  const std::string& extra = "") {
    return R"({"format": "annelid-level/1", "terrain": )" + terrain + R"(, "worms": )" + worms +
           R"(, "objects": [)" + objects + "]" + extra + "}";
}

const std::string kHead = R"({"id": "h", "kind": "head", "at": [1, 1]})";
const std::string kGoal = R"({"id": "g", "kind": "goal", "at": [5, 2]})";

std::string WithHeadAndGoal(const std::string& more) {
    return Level(kHead + ", " + kGoal + (more.empty() ? "" : ", " + more));
}

struct BrokenCase {
    const char* name;
    std::string text;
    const char* object;  // "" for the level itself
    const char* field;
    const char* says;  // a part of the message
};

void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

const BrokenCase kBroken[] = {
    {"NotJson", "{\"format\": ", "", "", "line 1"},
    {"WrongFormat", R"({"format": "other/2", "terrain": ["###", "#.#", "###"], "objects": []})", "", "format",
     "annelid-level/1"},
    {"UnknownTopLevelField",
     Level(kHead + ", " + kGoal, "[]", R"(["#######", "#.....#", "#.....#", "#######"])",
           R"(, "colour": "red")"),
     "", "colour", "no such field"},
    {"RaggedTerrain", Level(kHead + ", " + kGoal, "[]", R"(["#######", "#....#", "#.....#", "#######"])"), "",
     "terrain", "row 2"},
    {"OpenBorder", Level(kHead + ", " + kGoal, "[]", R"(["#######", "......#", "#.....#", "#######"])"), "",
     "terrain", "border"},
    {"UnknownTerrainCell",
     Level(kHead + ", " + kGoal, "[]", R"(["#######", "#..x..#", "#.....#", "#######"])"), "", "terrain",
     "'x'"},
    {"UnknownKind", WithHeadAndGoal(R"({"id": "t", "kind": "teleporter", "at": [2, 2]})"), "t", "kind",
     "teleporter"},
    {"UnknownField", WithHeadAndGoal(R"({"id": "b", "kind": "block", "at": [2, 2], "colour": "red"})"), "b",
     "colour", "no such field"},
    {"BadFieldValue", WithHeadAndGoal(R"({"id": "b", "kind": "block", "at": [2, 2], "pushable": "yes"})"),
     "b", "pushable", "true or false"},
    {"BadFace", Level(R"({"id": "h", "kind": "head", "at": [1, 1], "face": "north"}, )" + kGoal), "h", "face",
     "\"L\""},
    {"MissingAt", WithHeadAndGoal(R"({"id": "b", "kind": "block"})"), "b", "at", "cell"},
    {"CellOutsideGrid", WithHeadAndGoal(R"({"id": "b", "kind": "block", "at": [9, 1]})"), "b", "at",
     "outside"},
    {"BlockCellOutsideGrid",
     WithHeadAndGoal(R"({"id": "b", "kind": "block", "at": [4, 1], "cells": [[0, 0], [0, 5]]})"), "b",
     "cells", "outside"},
    {"EntityOnTerrain", WithHeadAndGoal(R"({"id": "b", "kind": "block", "at": [0, 1]})"), "b", "at",
     "terrain"},
    {"GoalOnTerrain", Level(kHead + R"(, {"id": "g", "kind": "goal", "at": [6, 2]})"), "g", "at", "terrain"},
    {"TwoEntitiesOnOneCell",
     WithHeadAndGoal(
         R"({"id": "b1", "kind": "block", "at": [3, 1]}, {"id": "b2", "kind": "block", "at": [3, 1]})"),
     "b2", "at", "'b1'"},
    {"BlockCellsOverlapAnEntity",
     WithHeadAndGoal(R"({"id": "b1", "kind": "block", "at": [2, 1], "cells": [[0, 0], [-1, 0]]})"), "b1",
     "cells", "'h'"},
    {"CellListedTwice",
     WithHeadAndGoal(R"({"id": "b", "kind": "block", "at": [3, 1], "cells": [[0, 0], [0, 0]]})"), "b",
     "cells", "twice"},
    {"BlockWithoutCells", WithHeadAndGoal(R"({"id": "b", "kind": "block", "at": [3, 1], "cells": []})"), "b",
     "cells", "at least one"},
    {"IdUsedTwice", WithHeadAndGoal(R"({"id": "g", "kind": "block", "at": [3, 1]})"), "g", "id", "earlier"},
    {"BadId", WithHeadAndGoal(R"({"id": "a/b", "kind": "block", "at": [3, 1]})"), "objects[2]", "id",
     "not an id"},
    {"MissingGoal", Level(kHead), "", "objects", "no goal"},
    {"MissingHead", Level(kGoal), "", "objects", "no worm head"},
    {"WormNotAdjacent",
     Level(kHead + R"(, {"id": "b1", "kind": "body", "at": [3, 1]}, )" + kGoal,
           R"([{"head": "h", "body": ["b1"]}])"),
     "h", "body", "not next to"},
    {"WormBodyNotABody",
     Level(kHead + R"(, {"id": "b1", "kind": "block", "at": [2, 1]}, )" + kGoal,
           R"([{"head": "h", "body": ["b1"]}])"),
     "h", "body", "not a body"},
    {"WormHeadUnknown", Level(kHead + ", " + kGoal, R"([{"head": "nobody"}])"), "nobody", "head",
     "no object"},
    {"BodyInTwoWorms",
     Level(
         kHead +
             R"(, {"id": "k", "kind": "head", "at": [3, 2]}, {"id": "b1", "kind": "body", "at": [2, 1]}, )" +
             kGoal,
         R"([{"head": "h", "body": ["b1"]}, {"head": "k", "body": ["b1"]}])"),
     "k", "body", "already part of worm 'h'"},
    {"WormStartsOnGoal", Level(kHead + R"(, {"id": "g", "kind": "goal", "at": [1, 1]})"), "g", "at",
     "starts on the goal"},
    {"TerrainRowsNotStrings", Level(kHead + ", " + kGoal, "[]", "[1, 2, 3]"), "", "terrain",
     "expected a string"},
    {"ObjectsNotAList", R"({"format": "annelid-level/1", "terrain": ["###", "#.#", "###"], "objects": 5})",
     "", "objects", "list of objects"},
    {"ObjectNotAnObject", Level("5, " + kHead + ", " + kGoal), "objects[0]", "", "expected an object"},
    {"WormsNotAList", Level(kHead + ", " + kGoal, R"("everyone")"), "", "worms", "expected a list"},
    {"HugeCoordinate", WithHeadAndGoal(R"({"id": "b", "kind": "block", "at": [99999999999, 1]})"), "b", "at",
     "cell"},
    {"HugeCellOffset",
     WithHeadAndGoal(R"({"id": "b", "kind": "block", "at": [3, 1], "cells": [[2147483647, 0]]})"), "b",
     "cells", "cell"},
    {"BadSolutionLetter",
     Level(kHead + ", " + kGoal, "[]", R"(["#######", "#.....#", "#.....#", "#######"])",
           R"(, "solution": "RRQ")"),
     "", "solution", "move 3"},
    {"ButtonWithoutPassWhen", WithHeadAndGoal(R"({"id": "p", "kind": "button", "at": [3, 1]})"), "p",
     "passWhen", "\"pressed\" or \"released\""},
    {"ButtonPassWhenMisspelt",
     WithHeadAndGoal(R"({"id": "p", "kind": "button", "at": [3, 1], "passWhen": "pushed"})"), "p", "passWhen",
     "neither"},
    {"ButtonPlateOnTerrain",
     WithHeadAndGoal(
         R"({"id": "p", "kind": "button", "at": [3, 1], "passWhen": "pressed", "source": [[0, -1]]})"),
     "p", "source", "terrain"},
    {"RotatedLine",
     WithHeadAndGoal(R"({"id": "w", "kind": "line", "at": [2, 2], "path": [[2, 2], [3, 2]], "face": "U"})"),
     "w", "face", "never turns"},
    {"LineWithoutPath", WithHeadAndGoal(R"({"id": "w", "kind": "line", "at": [2, 2]})"), "w", "path",
     "cells it runs through"},
    {"LineAnchorOffItsPath",
     WithHeadAndGoal(R"({"id": "w", "kind": "line", "at": [2, 1], "path": [[2, 2], [3, 2]]})"), "w", "at",
     "not on its path"},
    {"LineInPieces",
     WithHeadAndGoal(R"({"id": "w", "kind": "line", "at": [2, 2], "path": [[2, 2], [4, 2]]})"), "w", "path",
     "not joined"},
    {"LineOverTerrain",
     WithHeadAndGoal(R"({"id": "w", "kind": "line", "at": [2, 2], "path": [[2, 2], [2, 3]]})"), "w", "path",
     "terrain"},
    {"LinesShareACell",
     WithHeadAndGoal(R"({"id": "w1", "kind": "line", "at": [2, 2], "path": [[2, 2], [3, 2]]}, )"
                     R"({"id": "w2", "kind": "line", "at": [3, 1], "path": [[3, 1], [3, 2]]})"),
     "w2", "path", "line 'w1'"},
    {"NegativePriority", WithHeadAndGoal(R"({"id": "r", "kind": "relay", "at": [3, 1], "priority": -1})"),
     "r", "priority", "not a priority"},
    {"PriorityBeyondTheCap",
     WithHeadAndGoal(R"({"id": "r", "kind": "relay", "at": [3, 1], "priority": 256})"), "r", "priority",
     "0 to 255"},
    {"SocketOutsideGrid",
     WithHeadAndGoal(R"({"id": "r", "kind": "relay", "at": [3, 1], "sockets": [[0, 9]]})"), "r", "sockets",
     "outside"},
    {"NodeFieldsOnAPlainBlock",
     WithHeadAndGoal(R"({"id": "b", "kind": "block", "at": [3, 1], "isSource": true})"), "b", "isSource",
     "no such field"},
    {"FromGridWithoutSource",
     WithHeadAndGoal(R"({"id": "r", "kind": "relay", "at": [3, 1], "fromGrid": true, "source": []})"), "r",
     "fromGrid", "no"},
    {"CounterWithoutSize", WithHeadAndGoal(R"({"id": "c", "kind": "counter", "at": [3, 1]})"), "c",
     "countSize", "needs"},
    {"NegativeCount", WithHeadAndGoal(R"({"id": "c", "kind": "counter", "at": [3, 1], "countSize": -1})"),
     "c", "countSize", "below 0"},
    {"CountBeyondItsSize",
     WithHeadAndGoal(R"({"id": "c", "kind": "counter", "at": [3, 1], "countSize": 2, "currentCount": 3})"),
     "c", "currentCount", "between 0"},
    {"CrystalWithoutTarget", WithHeadAndGoal(R"({"id": "m", "kind": "crystal", "at": [3, 1]})"), "m",
     "targetPos", "needs"},
    {"CrystalTargetOnTerrain",
     WithHeadAndGoal(R"({"id": "m", "kind": "crystal", "at": [3, 1], "targetPos": [0, 0]})"), "m",
     "targetPos", "not open floor"},
    {"LaserWithoutDirections", WithHeadAndGoal(R"({"id": "l", "kind": "laser", "at": [3, 1]})"), "l",
     "directions", "at least one"},
    {"LaserDiagonal",
     WithHeadAndGoal(R"({"id": "l", "kind": "laser", "at": [3, 1], "directions": [[1, 1]]})"), "l",
     "directions", "one step"},
    {"LaserReachesNothing",
     WithHeadAndGoal(R"({"id": "l", "kind": "laser", "at": [3, 1], "directions": [[1, 0]], "reach": 0})"),
     "l", "reach", "not a reach"},
    {"WirelessReachesNothing",
     WithHeadAndGoal(R"({"id": "l", "kind": "wireless", "at": [3, 1], "reach": 0})"), "l", "reach",
     "not a reach"},
    {"WirelessOnASegmentWithoutNode",
     Level(R"({"id": "h", "kind": "head", "at": [1, 1], "wireless": 2}, )" + kGoal), "h", "wireless",
     "conducts"},
    {"NodeFieldOnASegmentWithoutNode",
     Level(R"({"id": "h", "kind": "head", "at": [1, 1], "priority": 2}, )" + kGoal), "h", "priority",
     "conducts"},
    {"ClosedGoalWithoutPylon",
     Level(kHead + R"(, {"id": "g", "kind": "goal", "at": [5, 2], "isSource": false})"), "g", "isSource",
     "pylon"},
    {"GoalFedByGridWithoutPylon",
     Level(kHead + R"(, {"id": "g", "kind": "goal", "at": [5, 2], "fromGrid": true})"), "g", "pylon",
     "has none"},
    {"PylonOnThePad", Level(kHead + R"(, {"id": "g", "kind": "goal", "at": [5, 2], "pylon": [0, 0]})"), "g",
     "pylon", "not on it"},
    {"PylonOnTerrain", Level(kHead + R"(, {"id": "g", "kind": "goal", "at": [5, 2], "pylon": [0, 1]})"), "g",
     "pylon", "terrain"},
    {"PadOfAGoalWithAPylonOnTerrain",
     Level(kHead + R"(, {"id": "g", "kind": "goal", "at": [4, 2], "pylon": [0, -1]})", "[]",
           R"(["#######", "#...#.#", "#.....#", "#######"])"),
     "g", "at", "(4, 2) is terrain"},
    {"PylonOnAnEntity",
     Level(kHead + R"(, {"id": "b", "kind": "block", "at": [4, 2]}, )"
                   R"({"id": "g", "kind": "goal", "at": [5, 2], "pylon": [-1, 0]})"),
     "g", "pylon", "'b'"},
    {"TitleThatIsNoTextKey",
     Level(kHead + ", " + kGoal, "[]", R"(["#######", "#.....#", "#.....#", "#######"])",
           R"(, "title": "Two words")"),
     "", "title", "not a text key"},
    {"TitleThatIsNoText",
     Level(kHead + ", " + kGoal, "[]", R"(["#######", "#.....#", "#.....#", "#######"])", R"(, "title": 7)"),
     "", "title", "expected a string"},
    {"BombThatSurvivesNamedWithANumber",
     WithHeadAndGoal(R"({"id": "b", "kind": "bomb", "at": [3, 1], "survives": 1})"), "b", "survives", ""},
    {"ExpanderWithoutFace", WithHeadAndGoal(R"({"id": "x", "kind": "expander", "at": [3, 1]})"), "x", "face",
     "the way it faces"},
    {"NegativeExpandSize",
     WithHeadAndGoal(R"({"id": "x", "kind": "expander", "at": [3, 1], "face": "U", "expandSize": -1})"), "x",
     "expandSize", "not between 0"},
    {"PistonWithoutCells",
     WithHeadAndGoal(R"({"id": "p", "kind": "piston", "at": [3, 1], "face": "R", "cells": []})"), "p",
     "cells", "at least one cell"},
    {"PistonCellOnTerrain",
     WithHeadAndGoal(R"({"id": "p", "kind": "piston", "at": [3, 1], "face": "R", "cells": [[0, -1]]})"), "p",
     "cells", "terrain"},
    {"NegativeBombReach", WithHeadAndGoal(R"({"id": "b", "kind": "bomb", "at": [3, 1], "reach": -1})"), "b",
     "reach", "not between 0"},
    {"CutterWithoutFace", WithHeadAndGoal(R"({"id": "c", "kind": "cutter", "at": [3, 1]})"), "c", "face",
     "the way it faces"},
    {"CutterThatReachesNothing",
     WithHeadAndGoal(R"({"id": "c", "kind": "cutter", "at": [3, 1], "face": "R", "reach": 0})"), "c", "reach",
     "not a reach"},
    {"BlockDestroyedWholeAndSplit",
     WithHeadAndGoal(R"({"id": "b", "kind": "block", "at": [3, 1], "destructible": true, "splits": true})"),
     "b", "splits", "not both"},
    {"WholeNumberBeyondItsRange",
     WithHeadAndGoal(R"({"id": "x", "kind": "bomb", "at": [3, 1], "reach": 4294967296})"), "x", "reach",
     "4294967296 is out of range (-2147483648 to 2147483647)"},
    {"NegativeWholeNumberBeyondItsRange",
     WithHeadAndGoal(R"({"id": "x", "kind": "bomb", "at": [3, 1], "reach": -2147483649})"), "x", "reach",
     "-2147483649 is out of range (-2147483648 to 2147483647)"},
    {"CellBeyondTheCoordinateRange", WithHeadAndGoal(R"({"id": "b", "kind": "block", "at": [3, 70000]})"),
     "b", "at", "the cell's y 70000 is out of range (-65536 to 65536)"},
    {"ListedCellBeyondTheCoordinateRange",
     WithHeadAndGoal(R"({"id": "b", "kind": "block", "at": [3, 1], "cells": [[0, 0], [-99999, 0]]})"), "b",
     "cells", "item 1: the cell's x -99999 is out of range (-65536 to 65536)"},
    {"NonAsciiTerrainCell",
     Level(kHead + ", " + kGoal, "[]", "[\"#######\", \"#.\u00e9...#\", \"#.....#\", \"#######\"]"), "",
     "terrain", "row 2, column 3: '\u00e9' is not a terrain cell"},
    {"NonAsciiTerrainCellAfterAnother",
     Level(kHead + ", " + kGoal, "[]", "[\"#######\", \"#.....#\", \"#\u2588\u2588...#\", \"#######\"]"), "",
     "terrain", "row 3, column 2: '\u2588' is not a terrain cell"},
    {"DuplicateKeyInAnObject", WithHeadAndGoal(R"({"id": "b", "kind": "block", "at": [3, 1], "at": [4, 1]})"),
     "", "", "the key \"at\" is given twice in one object"},
    {"DuplicateTopLevelKey",
     Level(kHead + ", " + kGoal, "[]", R"(["#######", "#.....#", "#.....#", "#######"])",
           R"(, "format": "annelid-level/1")"),
     "", "", "the key \"format\" is given twice in one object"},
    {"NestedDeeperThanTheLimit",
     Level(kHead + ", " + kGoal, "[]", R"(["#######", "#.....#", "#.....#", "#######"])",
           ", \"notes\": " + std::string(100, '[') + std::string(100, ']')),
     "", "", "nested deeper than the limit of 64"},
    {"SpawnerWithoutPower", Level(R"({"id": "h", "kind": "head", "at": [1, 1], "addsBody": true}, )" + kGoal),
     "h", "addsBody", "no power node"},
};

class BrokenLevel : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenLevel, IsRefusedNamingFileObjectAndField) {
    const BrokenCase& c = GetParam();
    const LevelLoad load = ParseLevelFile(c.text, "broken.json", LevelRegistry());
    EXPECT_FALSE(load.file.has_value()) << "a broken level loads nothing";
    ASSERT_FALSE(load.errors.Empty());
    const LevelError& first = load.errors.All().front();
    EXPECT_EQ(first.file, "broken.json");
    EXPECT_EQ(first.object, c.object) << load.errors.ToString();
    EXPECT_EQ(first.field, c.field) << load.errors.ToString();
    EXPECT_NE(first.message.find(c.says), std::string::npos) << load.errors.ToString();
    const std::string text = first.ToString();
    EXPECT_EQ(text.rfind("broken.json: ", 0), 0u) << text;
    if (*c.object) {
        EXPECT_NE(text.find(std::string("object '") + c.object + "'"), std::string::npos) << text;
    }
    if (*c.field) {
        EXPECT_NE(text.find(std::string("field '") + c.field + "'"), std::string::npos) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Level, BrokenLevel, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(LevelLoader, ReportsEveryProblemOfAFileAtOnce) {
    const std::string text = WithHeadAndGoal(R"({"id": "b1", "kind": "block", "at": [9, 9]}, )"
                                             R"({"id": "b2", "kind": "crate", "at": [2, 2]})");
    const LevelLoad load = ParseLevelFile(text, "two.json", LevelRegistry());
    ASSERT_EQ(load.errors.Count(), 2u) << load.errors.ToString();
    EXPECT_EQ(load.errors.All()[0].object, "b2");
    EXPECT_EQ(load.errors.All()[1].object, "b1");
}

TEST(LevelLoader, MissingFileIsAnErrorNamingIt) {
    const LevelLoad load = LoadLevelFile("no/such/level.json", LevelRegistry());
    EXPECT_FALSE(load.file.has_value());
    ASSERT_EQ(load.errors.Count(), 1u);
    EXPECT_EQ(load.errors.All()[0].ToString(), "no/such/level.json: cannot read the file");
}

TEST(LevelLoader, BuildsTheObjectsInFileOrderWithTheirBundles) {
    const std::string text =
        Level(R"({"id": "h", "kind": "head", "at": [2, 1]}, {"id": "h1", "kind": "body", "at": [1, 1]}, )"
              R"({"id": "crate", "kind": "block", "at": [3, 2], "cells": [[0, 0], [1, 0]]}, )"
              R"({"id": "wall", "kind": "block", "at": [1, 2], "pushable": false}, )" +
                  kGoal,
              R"([{"head": "h", "body": ["h1"]}])", R"(["#######", "#.....#", "#.....#", "#######"])",
              R"(, "name": "sample", "title": "Level_Sample", "solution": "R R")");
    const LevelLoad load = ParseLevelFile(text, "sample.json", LevelRegistry());
    ASSERT_TRUE(load.file.has_value()) << load.errors.ToString();
    EXPECT_EQ(load.file->name, "sample");
    EXPECT_EQ(load.file->solution, "R R");
    EXPECT_EQ(load.file->title, "Level_Sample");

    host::Scene scene(&LevelRegistry());
    host::GameObject& root = scene.Instantiate(load.file->level, host::Vec3(0.0f), host::Quat(1, 0, 0, 0));
    std::vector<std::string> order;
    for (host::Transform* child : root.transform().Children())
        order.push_back(child->gameObject().Name());
    EXPECT_EQ(order, (std::vector<std::string>{"h", "h1", "crate", "wall", "g"}));

    auto types = [&](std::string_view name) {
        std::vector<std::string> names;
        for (const auto& c : scene.FindByName(name)->Components())
            names.push_back(c->Type() ? c->Type()->name : "?");
        return names;
    };
    EXPECT_EQ(types("h"),
              (std::vector<std::string>{"Head", "WormController", "MovementControllerRetrieverWorm",
                                        "WormCommandGenerator"}));
    EXPECT_EQ(types("h1"),
              (std::vector<std::string>{"Body", "PushableWormPartController",
                                        "MovementControllerRetrieverWorm", "WormCommandGenerator"}));
    EXPECT_EQ(types("crate"),
              (std::vector<std::string>{"Machine", "PushableController", "MovementControllerRetriever",
                                        "EntityCommandGenerator"}));
    EXPECT_EQ(types("wall"),
              (std::vector<std::string>{"Machine", "MovementControllerRetriever", "EntityCommandGenerator"}));
    EXPECT_EQ(types("g"), (std::vector<std::string>{"Machine", "PowerMachine", "ActionComplete"}));

    auto* head = scene.FindByName("h")->GetComponent<Head>();
    EXPECT_EQ(head->direction, host::Int2::Right()) << "a head faces away from its first body";
    EXPECT_EQ(scene.FindByName("h1")->GetComponent<Body>()->direction, host::Int2::Right())
        << "a body faces the segment it follows";
    EXPECT_EQ(scene.FindByName("crate")->GetComponent<Machine>()->Cells().size(), 2u);
    const WormStart* start = root.GetComponent<WormStart>();
    ASSERT_EQ(start->parts.size(), 1u);
    EXPECT_EQ(start->parts[0].snake, head);
}

}  // namespace
}  // namespace annelid::testing
