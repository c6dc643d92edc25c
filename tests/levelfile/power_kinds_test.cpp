#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/action_count.h"
#include "host/core/scene.h"
#include "levelfile/level_file.h"
#include "levelfile/level_power_rules.h"
#include "power/laser_transmission.h"
#include "power/power_button.h"
#include "power/power_counter.h"
#include "power/power_line.h"
#include "power/power_transmitter_pluggable.h"
#include "power/power_worm_part.h"
#include "power/wireless_transmission.h"
#include "support/built_level.h"
#include "support/level_drawing.h"
#include "world/head.h"

namespace annelid::testing {
namespace {

std::string PowerLevel(const std::string& objects) {
    return R"({"format": "annelid-level/1", "terrain": ["#######", "#.....#", "#.....#", "#.....#", "#######"],)"
           R"( "objects": [{"id": "h", "kind": "head", "at": [1, 1]}, {"id": "g", "kind": "goal", "at": [5, 3]}, )" +
           objects + "]}";
}

std::vector<host::Int2> WorldCells(const Entity& entity, const CellList& offsets) {
    std::vector<host::Int2> cells;
    for (host::Int2 local : CellsOf(offsets))
        cells.push_back(entity.FromLocalToWorld(local));
    return cells;
}

struct FacingCase {
    const char* face;
};

class ConductingHead : public ::testing::TestWithParam<FacingCase> {};

// Offsets are written as the level looks at the start; whichever way the head
// faces, the running node must look at exactly those cells.
TEST_P(ConductingHead, FindsItsSocketsAndSourceWhereTheFileDrewThem) {
    const std::string head = R"({"id": "c", "kind": "head", "at": [3, 2], "conducts": true, "face": ")" +
                             std::string(GetParam().face) +
                             R"(", "sockets": [[0, 1], [1, 0]], "source": [[0, 0], [-1, 0]]})";
    BuiltLevel level(PowerLevel(head));
    auto* entity = level.Get<Head>("c");
    auto* node = level.Get<PowerWormPart>("c");
    ASSERT_TRUE(entity && node);
    EXPECT_EQ(WorldCells(*entity, node->sockets), (std::vector<host::Int2>{{3, 3}, {4, 2}}));
    EXPECT_EQ(WorldCells(*entity, node->source), (std::vector<host::Int2>{{3, 2}, {2, 2}}));
}

INSTANTIATE_TEST_SUITE_P(Level, ConductingHead,
                         ::testing::Values(FacingCase{"L"}, FacingCase{"R"}, FacingCase{"U"},
                                           FacingCase{"D"}),
                         [](const ::testing::TestParamInfo<FacingCase>& info) {
                             return std::string("Facing") + info.param.face;
                         });

TEST(PowerKinds, ButtonSenseComesFromPassWhen) {
    BuiltLevel level(PowerLevel(R"({"id": "p", "kind": "button", "at": [2, 2], "passWhen": "pressed"}, )"
                                R"({"id": "q", "kind": "button", "at": [3, 2], "passWhen": "released"})"));
    ASSERT_TRUE(level.Get<PowerButton>("p") && level.Get<PowerButton>("q"));
    EXPECT_FALSE(level.Get<PowerButton>("p")->inverse);
    EXPECT_TRUE(level.Get<PowerButton>("q")->inverse);
    EXPECT_TRUE(level.Get<PowerButton>("p")->isSource) << "a plate is a source unless the file says not";
    EXPECT_TRUE(level.Get<Machine>("p")->Cells().empty()) << "the plate cell stays free for what presses it";
}

TEST(PowerKinds, ReachesBecomeTheLimitsOneBeyond) {
    BuiltLevel level(
        PowerLevel(R"({"id": "l", "kind": "laser", "at": [2, 2], "directions": [[1, 0], [0, -1]], )"
                   R"("reach": 3}, {"id": "w", "kind": "wireless", "at": [3, 2], "reach": 4})"));
    ASSERT_TRUE(level.Get<LaserTransmission>("l") && level.Get<WirelessTransmission>("w"));
    EXPECT_EQ(level.Get<LaserTransmission>("l")->laserLimit, 4);
    EXPECT_EQ(level.Get<LaserTransmission>("l")->directions, (std::vector<host::Int2>{{1, 0}, {0, -1}}));
    EXPECT_EQ(level.Get<WirelessTransmission>("w")->distance, 5);
}

TEST(PowerKinds, LineIsAnUnturnedEntityCoveringItsPathAsSource) {
    BuiltLevel level(PowerLevel(
        R"({"id": "w", "kind": "line", "at": [2, 2], "isSource": true, "path": [[2, 1], [2, 2], [3, 2]]})"));
    auto* entity = level.Get<Entity>("w");
    auto* line = level.Get<PowerLine>("w");
    ASSERT_TRUE(entity && line);
    EXPECT_TRUE(entity->globalDir);
    EXPECT_TRUE(entity->Cells().empty());
    EXPECT_TRUE(line->isSource);
    EXPECT_EQ(WorldCells(*entity, line->source), (std::vector<host::Int2>{{2, 1}, {2, 2}, {3, 2}}));
}

TEST(PowerKinds, NotIsAnInvertedSourceAndACounterCountsForItself) {
    BuiltLevel level(
        PowerLevel(R"({"id": "n", "kind": "not", "at": [2, 2]}, )"
                   R"({"id": "c", "kind": "counter", "at": [3, 2], "countSize": 3, "currentCount": 1})"));
    auto* notNode = level.Get<PowerMachine>("n");
    auto* counter = level.Get<PowerCounter>("c");
    ASSERT_TRUE(notNode && counter);
    EXPECT_TRUE(notNode->isSource && notNode->isInverted);
    EXPECT_EQ(counter->countSize, 3);
    EXPECT_EQ(counter->currentCount, 1);
    EXPECT_EQ(counter->lastPowerState, 0);
    ASSERT_NE(level.Get<ActionCount>("c"), nullptr);
    EXPECT_EQ(level.Get<ActionCount>("c")->transmitter, counter) << "undo needs the count's own action";
    EXPECT_NE(level.Get<CounterCommandGenerator>("c"), nullptr);
}

TEST(PowerKinds, PoweredGoalBlocksItsPylonAndTakesPowerThere) {
    BuiltLevel level(
        R"({"format": "annelid-level/1", "terrain": ["#######", "#.....#", "#.....#", "#######"], "objects": [)"
        R"({"id": "h", "kind": "head", "at": [1, 1]}, )"
        R"({"id": "g", "kind": "goal", "at": [5, 2], "pylon": [0, -1], "fromGrid": true}]})");
    auto* entity = level.Get<Machine>("g");
    auto* node = level.Get<PowerMachine>("g");
    ASSERT_TRUE(entity && node);
    EXPECT_EQ(WorldCells(*entity, entity->cells), (std::vector<host::Int2>{{5, 1}}));
    EXPECT_FALSE(node->isSource) << "a goal with a pylon opens only when powered";
    EXPECT_TRUE(node->poweredByGrid);
    EXPECT_EQ(WorldCells(*entity, node->source), (std::vector<host::Int2>{{5, 1}}));
}

TEST(PowerKinds, NodesThatReachOnlyOneWayAreAWarningNotAnError) {
    const LevelLoad load =
        ParseLevelFile(PowerLevel(R"({"id": "a", "kind": "relay", "at": [2, 2], "sockets": [[1, 0]]}, )"
                                  R"({"id": "b", "kind": "relay", "at": [3, 2], "sockets": [[1, 0]]})"),
                       "one-way.json", LevelRegistry());
    EXPECT_TRUE(load.file.has_value()) << load.errors.ToString();
    ASSERT_EQ(load.warnings.Count(), 1u) << load.warnings.ToString();
    EXPECT_EQ(load.warnings.All()[0].object, "a");
    EXPECT_EQ(load.warnings.All()[0].field, "sockets");
    EXPECT_NE(load.warnings.All()[0].message.find("'b'"), std::string::npos);
}

TEST(PowerKinds, NodesThatReachEachOtherRaiseNoWarning) {
    const LevelLoad load = ParseLevelFile(PowerLevel(R"({"id": "a", "kind": "relay", "at": [2, 2]}, )"
                                                     R"({"id": "b", "kind": "relay", "at": [3, 2]})"),
                                          "both.json", LevelRegistry());
    EXPECT_TRUE(load.file.has_value()) << load.errors.ToString();
    EXPECT_TRUE(load.warnings.Empty()) << load.warnings.ToString();
}

host::TemplateNode Node(std::string name, std::vector<std::string> types) {
    host::TemplateNode node;
    node.name = std::move(name);
    for (std::string& type : types) {
        host::TemplateComponent component;
        component.type = std::move(type);
        node.components.push_back(std::move(component));
    }
    return node;
}

struct TemplateCase {
    const char* name;
    std::vector<std::string> types;
    const char* says;  // nothing when the object is sound
};

class BuiltNode : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(BuiltNode, SitsOnAnEntityAndCarriesItsMethods) {
    host::ObjectTemplate level;
    level.root.children.push_back(Node("x", GetParam().types));
    LevelErrors errors("t.json");
    CheckPowerTemplate(level, errors);
    if (!*GetParam().says) {
        EXPECT_TRUE(errors.Empty()) << errors.ToString();
        return;
    }
    ASSERT_EQ(errors.Count(), 1u) << errors.ToString();
    EXPECT_EQ(errors.All()[0].object, "x");
    EXPECT_NE(errors.All()[0].message.find(GetParam().says), std::string::npos) << errors.ToString();
}

INSTANTIATE_TEST_SUITE_P(
    Level, BuiltNode,
    ::testing::Values(
        TemplateCase{"RelayOnAMachine", {"Machine", "PowerMachine"}, ""},
        TemplateCase{"NodeWithoutEntity", {"PowerMachine"}, "must sit on an entity"},
        TemplateCase{"LineWithoutEntity", {"PowerLine"}, "must sit on an entity"},
        TemplateCase{"LaserWithoutNode", {"Machine", "LaserTransmission"}, "needs a power node"},
        TemplateCase{
            "WirelessOnAButton", {"Machine", "PowerButton", "WirelessTransmission"}, "needs a power node"},
        TemplateCase{"WirelessOnAWormPart", {"Head", "PowerWormPart", "WirelessTransmission"}, ""}),
    [](const ::testing::TestParamInfo<TemplateCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace annelid::testing
