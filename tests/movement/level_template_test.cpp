#include <gtest/gtest.h>

#include <string>

#include "host/core/registry.h"
#include "host/core/scene.h"
#include "host/core/template_loader.h"
#include "movement/puzzle_play.h"
#include "movement/register_movement_components.h"
#include "world/world_holder.h"

namespace annelid::testing {
namespace {

// A level as a template file: every rule component and field by its registered name.
constexpr const char* kLevel = R"({
  "name": "TinyLevel",
  "root": {
    "name": "Level",
    "components": [
      {"type": "WorldHolder", "fields": {"world": {"width": 6, "height": 3,
        "terrain": [1,1,1,1,1,1, 1,0,0,0,0,1, 1,1,1,1,1,1]}}},
      {"type": "WormStart", "fields": {"parts": [{"snake": {"$ref": "Head"}, "parts": [{"$ref": "Tail"}]}]}}
    ],
    "children": [
      {"name": "Tail", "components": [
        {"type": "Body", "fields": {"position": [1, 1], "direction": [1, 0], "cells": [[0, 0]]}},
        {"type": "PushableWormPartController", "fields": {"pushable": true}},
        {"type": "MovementControllerRetrieverWorm"},
        {"type": "WormCommandGenerator"}]},
      {"name": "Head", "components": [
        {"type": "Head", "fields": {"position": [2, 1], "direction": [1, 0], "cells": [[0, 0]], "id": 3,
                                   "pickupMaterial": "worm_red"}},
        {"type": "WormController", "fields": {"isFixed": true, "pushable": false, "canControl": true}},
        {"type": "MovementControllerRetrieverWorm"},
        {"type": "WormCommandGenerator"}]},
      {"name": "Crate", "components": [
        {"type": "Machine", "fields": {"position": [3, 1], "cells": [[0, 0]], "transparent": true}},
        {"type": "PushableController", "fields": {"pushable": true}},
        {"type": "MovementControllerRetriever"},
        {"type": "EntityCommandGenerator"}]}
    ]
  }
})";

TEST(LevelTemplate, RuleComponentsLoadFromATemplateAndPlay) {
    host::ComponentRegistry& registry = host::ComponentRegistry::Global();
    RegisterMovementComponents(registry);
    host::LoadErrors errors;
    auto level = host::ParseTemplate(kLevel, "tiny.json", registry, errors);
    ASSERT_TRUE(level) << errors.ToString();

    host::Scene scene;
    host::GameObject& root = scene.Instantiate(*level);
    scene.Step(1.0 / 60.0);
    World& world = root.GetComponent<WorldHolder>()->world;
    EXPECT_EQ(world.width, 6);
    EXPECT_EQ(world.GetTerrainValue(1, 1), 0);

    PuzzlePlay play(root);
    play.Start();
    Head* head = play.Selected();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->id, 3);
    ASSERT_NE(head->child, nullptr);
    EXPECT_EQ(head->child->gameObject().Name(), "Tail");

    ASSERT_TRUE(play.Move({1, 0}));
    Entity* occupant = nullptr;
    EXPECT_EQ(world.CheckPosition({4, 1}, occupant), PositionState::Entity);
    EXPECT_EQ(occupant->gameObject().Name(), "Crate");
    EXPECT_EQ(head->position, host::Int2(3, 1));
    EXPECT_FALSE(play.Move({1, 0}));
    play.Restart();
    EXPECT_EQ(head->position, host::Int2(2, 1));
}

TEST(LevelTemplate, MisspeltRuleFieldIsReportedWithItsPlace) {
    RegisterMovementComponents(host::ComponentRegistry::Global());
    std::string text = kLevel;
    text.replace(text.find("\"transparent\""), 13, "\"transparant\"");
    host::LoadErrors errors;
    EXPECT_FALSE(host::ParseTemplate(text, "tiny.json", host::ComponentRegistry::Global(), errors));
    EXPECT_NE(errors.ToString().find("tiny.json"), std::string::npos) << errors.ToString();
    EXPECT_NE(errors.ToString().find("transparant"), std::string::npos) << errors.ToString();
}

}  // namespace
}  // namespace annelid::testing
