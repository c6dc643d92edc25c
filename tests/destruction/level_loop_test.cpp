#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "destruction/register_destruction_components.h"
#include "headless/headless_level.h"
#include "level/register_level_components.h"
#include "world/head.h"
#include "world/world_holder.h"

namespace annelid::testing {
namespace {

using Fields = host::FieldValue::Record;

host::FieldValue Cell(int32_t x, int32_t y) {
    return host::FieldValue::List{x, y};
}
// Refers to an object by path alone, since the template is written before its objects exist. The
// path has to match the name of a node.
host::FieldValue Link(const char* path) {
    return host::ObjectLink{path, nullptr, ""};
}
host::TemplateComponent Part(std::string type, Fields fields = {}) {
    return host::TemplateComponent{std::move(type), true, std::move(fields)};
}
host::TemplateNode Node(std::string name, host::Int2 at, std::vector<host::TemplateComponent> parts) {
    host::TemplateNode node;
    node.name = std::move(name);
    // Grid y becomes the scene's z and the scene's y stays 0, so cell {5, 3} is placed at (5, 0,
    // 3).
    node.position = host::Vec3(static_cast<float>(at.x), 0.0f, static_cast<float>(at.y));
    node.components = std::move(parts);
    return node;
}
// The entity covers just its own cell, as the only offset is (0, 0). A larger one replaces the
// cells entry afterwards, as SplitRoom does.
Fields EntityAt(host::Int2 at, host::Int2 facing) {
    return {{"position", Cell(at.x, at.y)},
            {"direction", Cell(facing.x, facing.y)},
            {"cells", host::FieldValue::List{Cell(0, 0)}}};
}

// Terrain is listed row by row from y = 0, so cell (x, y) is item y * width + x: in a 9 x 7 room,
// (4, 3) is item 31. The border cells are 1 and the inner ones 0.
host::FieldValue Room(int32_t width, int32_t height) {
    host::FieldValue::List terrain;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x)
            terrain.emplace_back((x == 0 || y == 0 || x == width - 1 || y == height - 1) ? 1 : 0);
    }
    return Fields{{"terrain", terrain}, {"width", width}, {"height", height}};
}

// The node is a power source and also its own transmitter, so the laser is live without another
// machine. The link works by name and must change together with the node's name.
host::TemplateNode Laser(host::Int2 at, host::Int2 facing, int32_t range) {
    return Node("laser", at,
                {Part("Machine", EntityAt(at, facing)), Part("MovementControllerRetriever"),
                 Part("EntityCommandGenerator"), Part("PowerMachine", {{"isSource", true}}),
                 Part("ActionLaser", {{"transmitter", Link("laser")}, {"range", range}}),
                 Part("LaserCommandGenerator")});
}

// An 8 x 5 room: a worm of two segments at (3,2)-(2,2) facing right, and a
// live laser at (5,3) firing down across the worm's row.
host::ObjectTemplate LaserCorridor() {
    const int32_t width = 8, height = 5;
    host::FieldValue::List terrain;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x)
            terrain.emplace_back((x == 0 || y == 0 || x == width - 1 || y == height - 1) ? 1 : 0);
    }
    host::ObjectTemplate level;
    level.name = "LaserCorridor";
    level.root.name = "Level";
    // The worm is put together from the links head and body, which must match the names of the
    // child nodes below.
    level.root.components = {
        Part("WorldHandler", {{"world", Fields{{"terrain", terrain}, {"width", width}, {"height", height}}}}),
        Part("WormStart",
             {{"parts", host::FieldValue::List{Fields{{"snake", Link("head")},
                                                      {"parts", host::FieldValue::List{Link("body")}}}}}}),
    };
    // The beam runs down column 5 and crosses the worm's row at {5, 2}. The head starts at {3, 2},
    // so its first step right stops short of the beam and its second enters it.
    level.root.children = {
        Node("head", {3, 2},
             {Part("Head", EntityAt({3, 2}, {1, 0})), Part("WormController", {{"isFixed", true}}),
              Part("MovementControllerRetrieverWorm"), Part("WormCommandGenerator"),
              Part("WormDestructible")}),
        Node(
            "body", {2, 2},
            {Part("Body", EntityAt({2, 2}, {1, 0})), Part("PushableWormPartController", {{"pushable", true}}),
             Part("MovementControllerRetrieverWorm"), Part("WormCommandGenerator"),
             Part("WormDestructible")}),
        Node("laser", {5, 3},
             {Part("Machine", EntityAt({5, 3}, {0, -1})), Part("MovementControllerRetriever"),
              Part("EntityCommandGenerator"), Part("PowerMachine", {{"isSource", true}}),
              Part("ActionLaser", {{"transmitter", Link("laser")}, {"range", 5}}),
              Part("LaserCommandGenerator")}),
    };
    return level;
}

TEST(DestructionLevelLoop, HeadStepIntoABeamIsDestroyedThenUndoneByItselfAfterThePause) {
    host::ComponentRegistry registry;
    RegisterLevelComponents(registry);
    RegisterDestructionComponents(registry);
    HeadlessLevel run(LaserCorridor(), registry);
    ASSERT_TRUE(run.RunUntilTurnOver(5.0));
    auto* head = run.root().GetComponentInChildren<Head>();
    ASSERT_NE(head, nullptr);

    run.input().Give(MoveInput::Right);
    // The frames let the move begin. Without them the wait could return at once, because the turn
    // before it is already over.
    run.Frame();
    run.Frame();
    ASSERT_TRUE(run.RunUntilTurnOver(5.0));
    EXPECT_EQ(head->position, (host::Int2{4, 2}));
    EXPECT_FALSE(head->destroyed);
    EXPECT_EQ(run.StoredMoves(), 1);

    run.input().Give(MoveInput::Right);
    // The wait stops at the moment of destruction instead of at the end of the turn, since by then
    // the move would already be undone.
    ASSERT_TRUE(run.RunFor(1.0, [&] { return head->destroyed; })) << "the beam destroys the head";
    const double destroyedAt = run.Now();
    EXPECT_EQ(head->child, nullptr) << "its body lies loose";
    ASSERT_TRUE(run.RunFor(3.0, [&] { return !head->destroyed; })) << "the move is undone by itself";
    // The pause between destruction and undo must last at least half a second of the level's own
    // time.
    EXPECT_GE(run.Now() - destroyedAt, 0.5);
    ASSERT_TRUE(run.RunUntilTurnOver(5.0));
    // The head returns to where the second step began, not to the level's start, and only the
    // first move stays stored.
    EXPECT_EQ(head->position, (host::Int2{4, 2}));
    ASSERT_NE(head->child, nullptr);
    EXPECT_EQ(head->child->position, (host::Int2{3, 2}));
    EXPECT_EQ(run.StoredMoves(), 1);
}

// A 9 x 7 room: a three-cell block across (3,3)-(5,3), a live laser at (4,5)
// firing down onto the block's middle, and a lone head at (5,1) facing up.
host::ObjectTemplate SplitRoom() {
    host::ObjectTemplate level;
    level.name = "SplitRoom";
    level.root.name = "Level";
    // WormStart gets no parts here because the head has no body to be joined to.
    level.root.components = {Part("WorldHandler", {{"world", Room(9, 7)}}), Part("WormStart")};
    Fields block = EntityAt({3, 3}, {-1, 0});
    block["cells"] = host::FieldValue::List{Cell(0, 0), Cell(1, 0), Cell(2, 0)};
    block["globalDir"] = true;
    // The laser at {4, 5} reaches {4, 4} and {4, 3} with range 2, so it cuts just the block's
    // middle cell. The head stands in column 5, under the cell that becomes the loose piece.
    level.root.children = {
        Node("block", {3, 3},
             {Part("Machine", block), Part("PushableController", {{"pushable", true}}),
              Part("MovementControllerRetriever"), Part("EntityCommandGenerator"),
              Part("EntitySubdivideDestructible")}),
        Laser({4, 5}, {0, -1}, 2),
        Node("head", {5, 1},
             {Part("Head", EntityAt({5, 1}, {0, 1})), Part("WormController", {{"isFixed", true}}),
              Part("MovementControllerRetrieverWorm"), Part("WormCommandGenerator")}),
    };
    return level;
}

// A failed assertion leaves only this helper: the test is marked as failed, but the caller carries
// on with its next line.
void Play(HeadlessLevel& run, MoveInput input) {
    run.input().Give(input);
    run.Frame();
    run.Frame();
    ASSERT_TRUE(run.RunUntilTurnOver(5.0));
}

TEST(DestructionLevelLoop, PieceSplitOffAtTheStartIsShovedAndRestartSplitsTheBlockAfresh) {
    host::ComponentRegistry registry;
    RegisterLevelComponents(registry);
    RegisterDestructionComponents(registry);
    HeadlessLevel run(SplitRoom(), registry);
    ASSERT_TRUE(run.RunUntilTurnOver(5.0));
    World& world = run.root().GetComponent<WorldHolder>()->world;
    auto* block = run.root().GetComponentInChildren<Machine>();
    auto* head = run.root().GetComponentInChildren<Head>();
    // The network settles as the level starts: the live laser has cut the block already.
    ASSERT_EQ(world.spawnedEntities.size(), 1u);
    Entity* piece = world.spawnedEntities[0];
    EXPECT_EQ(block->Cells().size(), 1u);
    EXPECT_EQ(world.position.Find({5, 3}), piece);
    EXPECT_EQ(world.position.Find({4, 3}), nullptr);

    Play(run, MoveInput::Up);
    Play(run, MoveInput::Up);
    EXPECT_EQ(head->position, (host::Int2{5, 3}));
    EXPECT_EQ(world.position.Find({5, 4}), piece) << "the piece is shoved like any block";
    EXPECT_FALSE(piece->destroyed);
    EXPECT_EQ(run.StoredMoves(), 2);

    Play(run, MoveInput::Restart);
    run.Frame();
    EXPECT_EQ(head->position, (host::Int2{5, 1}));
    // The new piece may take the old one's memory, so it is known by where it
    // stands and what it is, not by its address.
    ASSERT_EQ(world.spawnedEntities.size(), 1u) << "the old piece went, the laser cut a new one";
    Entity* fresh = world.spawnedEntities[0];
    ASSERT_EQ(fresh->Cells().size(), 1u);
    EXPECT_EQ(fresh->FromLocalToWorld(fresh->Cells()[0]), (host::Int2{5, 3}));
    EXPECT_FALSE(fresh->destroyed);
    EXPECT_EQ(world.position.Find({5, 3}), fresh);
    EXPECT_EQ(world.position.Find({5, 4}), nullptr) << "nothing is left where the old piece was shoved";
    EXPECT_EQ(run.root().transform().Children().size(), 4u) << "block, laser, head and one piece";
}

}  // namespace
}  // namespace annelid::testing
