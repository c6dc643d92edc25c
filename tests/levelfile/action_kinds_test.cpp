#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actions/action_add_body.h"
#include "actions/action_expand.h"
#include "actions/action_push_bodies.h"
#include "destruction/action_bomb.h"
#include "destruction/action_laser.h"
#include "destruction/entity_destructible.h"
#include "destruction/entity_subdivide_destructible.h"
#include "host/core/scene.h"
#include "levelfile/level_file.h"
#include "movement/pushable_controller.h"
#include "power/power_transmitter_pluggable.h"
#include "support/built_level.h"
#include "support/level_drawing.h"
#include "world/head.h"

namespace annelid::testing {
namespace {

std::string ActionLevel(const std::string& objects) {
    return R"({"format": "annelid-level/1", "terrain": ["#######", "#.....#", "#.....#", "#.....#", "#######"],)"
           R"( "objects": [{"id": "w", "kind": "head", "at": [1, 3]}, {"id": "g", "kind": "goal", "at": [5, 3]}, )" +
           objects + "]}";
}

// What the cell table and movement read: offsets from the anchor, never turned.
std::vector<host::Int2> CoveredCells(const Entity& entity) {
    std::vector<host::Int2> cells;
    for (host::Int2 offset : CellsOf(entity.cells))
        cells.push_back(entity.position + offset);
    return cells;
}

struct ExpandingCase {
    const char* kind;
    const char* face;
    host::Int2 facing;
};

class ExpandingMachine : public ::testing::TestWithParam<ExpandingCase> {};

// The cells are drawn as the level looks; whichever way the machine grows it
// must stand on exactly those cells, fixed, and be the node of its own action.
TEST_P(ExpandingMachine, StandsFixedOnItsCellsAndGrowsAlongItsFace) {
    const ExpandingCase& c = GetParam();
    BuiltLevel level(ActionLevel(R"({"id": "m", "kind": ")" + std::string(c.kind) +
                                 R"(", "at": [3, 2], "face": ")" + c.face +
                                 R"(", "cells": [[0, 0], [-1, 0]], "expandSize": 2, "expanded": true})"));
    auto* entity = level.Get<Entity>("m");
    auto* action = level.Get<ActionExpand>("m");
    auto* controller = level.Get<PushableController>("m");
    ASSERT_TRUE(entity && action && controller);
    EXPECT_EQ(entity->direction, c.facing);
    EXPECT_EQ(CoveredCells(*entity), (std::vector<host::Int2>{{3, 2}, {2, 2}}));
    EXPECT_EQ(action->expandSize, 2);
    EXPECT_TRUE(action->expanded);
    EXPECT_EQ(action->transmitter, level.Get<PowerMachine>("m"));
    EXPECT_TRUE(controller->isFixed);
    EXPECT_FALSE(controller->pushable);
    EXPECT_NE(level.Get<PistonCommandGenerator>("m"), nullptr);
    EXPECT_EQ(level.Get<ActionPushBodies>("m") != nullptr, std::string(c.kind) == "piston");
}

INSTANTIATE_TEST_SUITE_P(Level, ExpandingMachine,
                         ::testing::Values(ExpandingCase{"expander", "U", host::Int2::Up()},
                                           ExpandingCase{"expander", "L", host::Int2::Left()},
                                           ExpandingCase{"piston", "R", host::Int2::Right()},
                                           ExpandingCase{"piston", "D", host::Int2::Down()}),
                         [](const ::testing::TestParamInfo<ExpandingCase>& info) {
                             return std::string(info.param.kind) + info.param.face;
                         });

TEST(DestroyingMachine, BombReachIsItsRangeAndItBreaksWithTheBlast) {
    BuiltLevel level(ActionLevel(R"({"id": "b", "kind": "bomb", "at": [3, 2], "reach": 2})"));
    auto* bomb = level.Get<ActionBomb>("b");
    auto* destructible = level.Get<EntityDestructible>("b");
    ASSERT_TRUE(bomb && destructible);
    EXPECT_EQ(bomb->range, 2);
    EXPECT_EQ(bomb->transmitter, level.Get<PowerMachine>("b"));
    EXPECT_TRUE(destructible->destructible);
    EXPECT_EQ(destructible->main.Get(), level.Object("b"));
}

// Its destructible stays, switched off: no blast breaks it, its own included.
TEST(DestroyingMachine, ABombThatSurvivesKeepsItsDestructibleOff) {
    BuiltLevel level(ActionLevel(R"({"id": "b", "kind": "bomb", "at": [3, 2], "survives": true})"));
    auto* destructible = level.Get<EntityDestructible>("b");
    ASSERT_TRUE(destructible && level.Get<ActionBomb>("b"));
    EXPECT_FALSE(destructible->destructible);
}

TEST(DestroyingMachine, CutterBeamsAlongItsFaceAsFarAsItsReach) {
    BuiltLevel level(ActionLevel(R"({"id": "c", "kind": "cutter", "at": [1, 2], "face": "R", "reach": 4})"));
    auto* laser = level.Get<ActionLaser>("c");
    auto* entity = level.Get<Entity>("c");
    ASSERT_TRUE(laser && entity);
    EXPECT_EQ(entity->direction, host::Int2::Right());
    EXPECT_EQ(laser->range, 4);
    EXPECT_EQ(laser->distance, 0.0f);
    EXPECT_EQ(laser->transmitter, level.Get<PowerMachine>("c"));
    EXPECT_EQ(level.Get<Destructible>("c"), nullptr);
}

TEST(BreakableBlock, WholeOrSplittingAsTheFileSays) {
    BuiltLevel level(ActionLevel(R"({"id": "whole", "kind": "block", "at": [1, 1], "destructible": true}, )"
                                 R"({"id": "bar", "kind": "block", "at": [3, 1], "cells": [[0, 0], [1, 0]], )"
                                 R"("splits": true}, {"id": "plain", "kind": "block", "at": [3, 3]})"));
    auto* whole = level.Get<EntityDestructible>("whole");
    ASSERT_NE(whole, nullptr);
    EXPECT_TRUE(whole->destructible);
    EXPECT_EQ(whole->main.Get(), level.Object("whole"));
    EXPECT_EQ(level.Get<EntitySubdivideDestructible>("whole"), nullptr);

    auto* bar = level.Get<EntitySubdivideDestructible>("bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->destructible);
    EXPECT_TRUE(level.Get<Entity>("bar")->globalDir);
    EXPECT_EQ(level.Get<Destructible>("plain"), nullptr);
}

TEST(WormSegment, BreakableSegmentsAndASpawningHead) {
    BuiltLevel level(ActionLevel(
        R"({"id": "h", "kind": "head", "at": [2, 2], "conducts": true, "addsBody": true, "destructible": true}, )"
        R"({"id": "b", "kind": "body", "at": [1, 2]})"));
    ASSERT_TRUE(level.load().file.has_value());
    auto* breaks = level.Get<WormDestructible>("h");
    ASSERT_NE(breaks, nullptr);
    EXPECT_EQ(breaks->main.Get(), level.Object("h"));
    EXPECT_EQ(level.Get<Destructible>("b"), nullptr);

    auto* spawner = level.Get<ActionAddBody>("h");
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->transmitter, level.Get<PowerTransmitter>("h"));
    ASSERT_EQ(level.load().file->templates.size(), 1u);
    EXPECT_EQ(spawner->bodyPrefab, level.load().file->templates.front());
    // A breakable spawner adds breakable bodies.
    host::Scene scene(&LevelRegistry());
    host::GameObject& body =
        scene.Instantiate(*spawner->bodyPrefab, host::Vec3(0.0f), host::Quat(1, 0, 0, 0));
    EXPECT_NE(body.GetComponent<Body>(), nullptr);
    EXPECT_NE(body.GetComponent<WormDestructible>(), nullptr);
}

// A solver keeps only a copy of the level's template; its spawners must still
// find their body once the loaded file is gone.
TEST(WormSegment, SpawnedBodyOutlivesTheLoadedFile) {
    const std::string text =
        ActionLevel(R"({"id": "h", "kind": "head", "at": [2, 2], "conducts": true, "addsBody": true})");
    std::optional<host::ObjectTemplate> kept;
    {
        LevelLoad load = ParseLevelFile(text, "kept.json", LevelRegistry());
        ASSERT_TRUE(load.file.has_value()) << load.errors.ToString();
        kept = load.file->level;
    }
    host::Scene scene(&LevelRegistry());
    scene.Instantiate(*kept, host::Vec3(0.0f), host::Quat(1, 0, 0, 0));
    host::GameObject* head = scene.FindByName("h");
    ASSERT_NE(head, nullptr);
    auto* spawner = head->GetComponent<ActionAddBody>();
    ASSERT_NE(spawner, nullptr);
    ASSERT_NE(spawner->bodyPrefab, nullptr);
    EXPECT_EQ(spawner->bodyPrefab->name, "kept.json#h-body");
}

}  // namespace
}  // namespace annelid::testing
