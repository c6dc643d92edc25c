#include <gtest/gtest.h>

#include <optional>

#include "actions/action_add_body.h"
#include "actions/register_action_components_powered.h"
#include "support/play_fixture.h"

namespace annelid::testing {
namespace {

host::TemplateComponent Part(std::string type, host::FieldValue::Record fields = {}) {
    return host::TemplateComponent{std::move(type), true, std::move(fields)};
}

// The object made from this is named after the root node, "spawned", not after the template,
// "SpawnedBody"; the tests look for the former. Its one cell offset, (0,0), makes it fill just the
// cell it is placed on.
std::shared_ptr<const host::ObjectTemplate> BodyTemplate() {
    auto t = std::make_shared<host::ObjectTemplate>();
    t->name = "SpawnedBody";
    t->root.name = "spawned";
    t->root.components = {
        Part("Body", {{"cells", host::FieldValue::List{host::FieldValue::List{0, 0}}}}),
        Part("PushableWormPartController", {{"pushable", true}}),
        Part("MovementControllerRetrieverWorm"),
        Part("WormCommandGenerator"),
    };
    return t;
}

class SpawnerTest : public PlayFixture {
protected:
    SpawnerTest() : PlayFixture(RegisterPoweredActionComponents) {}

    // A worm along `cells` (head first), each body facing the segment before it.
    Head& MakeWorm(std::vector<host::Int2> cells, host::Int2 facing) {
        // `cells` must hold at least the head's cell. For {6,5}, {5,5} the body faces (6,5) -
        // (5,5) = (1,0), towards the head.
        Head& head = builder.AddHead("head", cells[0], facing);
        for (size_t k = 1; k < cells.size(); ++k)
            builder.AddBody("body" + std::to_string(k), cells[k], cells[k - 1] - cells[k], &head);
        return head;
    }
    // The object needs no power node beforehand: AddAction adds one where none is found.
    ActionAddBody& Spawner(host::GameObject& on) {
        ActionAddBody& spawner = AddAction<ActionAddBody>(on);
        spawner.bodyPrefab = bodyTemplate;
        return spawner;
    }

    std::shared_ptr<const host::ObjectTemplate> bodyTemplate = BodyTemplate();
};

// One row of the growth table. `walls` become terrain and `blocks` become entities, so both ways
// of blocking the cell behind the worm are covered.
struct SpawnCase {
    const char* name;
    std::vector<host::Int2> worm;
    host::Int2 facing;
    std::vector<host::Int2> walls;
    std::vector<host::Int2> blocks;
    // Which segment carries the spawner.
    size_t spawnerOn;
    // Empty when the spawner must make no commands; `spawnedFacing` is then not read.
    std::optional<host::Int2> spawnedAt;
    host::Int2 spawnedFacing;
};

// The new cell is the last segment's cell minus its facing, and the new body takes over that
// facing. In the bent worm the body at (5,4) faces (5,5) - (5,4) = (0,1), so the spawn lands on
// (5,3) facing up. With the spawner on the body at (3,5), growth still starts from the tail,
// giving (2,5).
TEST_F(SpawnerTest, PoweredSpawnerGrowsTheWormBehindItsLastSegmentWhenThatCellIsFree) {
    const SpawnCase cases[] = {
        {"head alone", {{5, 5}}, kRight, {}, {}, 0, host::Int2{4, 5}, kRight},
        {"head alone, terrain behind", {{5, 5}}, kRight, {{4, 5}}, {}, 0, std::nullopt, {}},
        {"head alone, block behind", {{5, 5}}, kRight, {}, {{4, 5}}, 0, std::nullopt, {}},
        {"one body", {{5, 5}, {4, 5}}, kRight, {}, {}, 0, host::Int2{3, 5}, kRight},
        {"bent worm", {{5, 5}, {5, 4}}, kRight, {}, {}, 0, host::Int2{5, 3}, kUp},
        {"spawner on the body", {{5, 5}, {4, 5}, {3, 5}}, kRight, {}, {}, 2, host::Int2{2, 5}, kRight},
    };
    for (const SpawnCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a fresh level, so no entity or spawned-list entry carries over; from the
        // fixture only the body template is used.
        PlayLevel level(RegisterPoweredActionComponents);
        level.Open(10, 10, c.walls);
        for (size_t k = 0; k < c.blocks.size(); ++k)
            level.builder.AddBlock("block" + std::to_string(k), c.blocks[k]);
        Head& head = level.builder.AddHead("head", c.worm[0], c.facing);
        std::vector<Worm*> segments{&head};
        for (size_t k = 1; k < c.worm.size(); ++k)
            segments.push_back(&level.builder.AddBody("body" + std::to_string(k), c.worm[k],
                                                      c.worm[k - 1] - c.worm[k], &head));
        host::GameObject& carrier = segments[c.spawnerOn]->gameObject();
        auto& spawner = level.AddAction<ActionAddBody>(carrier);
        spawner.bodyPrefab = bodyTemplate;
        level.StartLevel();

        EXPECT_TRUE(spawner.GetCommands(false, true).empty()) << "unpowered";
        CommandList commands = spawner.GetCommands(true, false);
        if (!c.spawnedAt) {
            EXPECT_TRUE(commands.empty());
            continue;
        }
        // An ASSERT because the next lines index the list. A failure here leaves the whole test,
        // so later rows do not run.
        ASSERT_EQ(commands.size(), 2u);
        EXPECT_EQ(commands[0]->TypeName(), "SpawnEntityCommand");
        EXPECT_EQ(commands[1]->TypeName(), "WormAddBodyCommand");
        // The order matters: the body has to exist before it can be joined to the worm.
        RunBatch(std::move(commands));
        Worm& last = head.GetLastBody();
        EXPECT_EQ(last.gameObject().Name(), "spawned");
        EXPECT_EQ(last.position, *c.spawnedAt);
        EXPECT_EQ(last.direction, c.spawnedFacing);
        // The worm's chain and the cell table are separate records of the new body, and both must
        // agree.
        EXPECT_EQ(level.world().position.Find(*c.spawnedAt), &last);
        // The body hangs under the level root, not under the worm or the object carrying the
        // spawner.
        EXPECT_EQ(last.gameObject().transform().Parent(), &level.builder.Root().transform());
        ASSERT_EQ(level.world().spawnedEntities.size(), 1u);
        EXPECT_EQ(level.world().spawnedEntities[0], &last);
    }
}

// The level does hold a head, but the loose body is built without one, so the spawner must go by
// its own segment's link.
TEST_F(SpawnerTest, SpawnerOnASegmentCutLooseFromItsHeadMakesNothing) {
    Open(10, 10);
    MakeWorm({{5, 5}}, kRight);
    Body& loose = builder.AddBody("loose", {2, 2}, kRight);
    ActionAddBody& spawner = Spawner(loose.gameObject());
    StartLevel();
    EXPECT_TRUE(spawner.GetCommands(true, false).empty());
}

TEST_F(SpawnerTest, SpawnerOfADestroyedHeadMakesNothing) {
    Open(10, 10);
    Head& head = MakeWorm({{5, 5}}, kRight);
    ActionAddBody& spawner = Spawner(head.gameObject());
    StartLevel();
    // Only the flag is set, and the object stays in the scene. The same worm with the flag clear
    // does grow, as the "head alone" row shows.
    head.destroyed = true;
    EXPECT_TRUE(spawner.GetCommands(true, false).empty());
}

TEST_F(SpawnerTest, UndoRemovesTheSpawnedBodyAndRestartRemovesEverySpawnedBody) {
    Open(10, 10);
    Head& head = MakeWorm({{6, 5}, {5, 5}}, kRight);
    ActionAddBody& spawner = Spawner(head.gameObject());
    StartLevel();
    // Taken after the level start, so that changes made by the first frame do not count as
    // differences.
    const std::string start = State();

    RunStep(spawner.GetCommands(true, false));
    const std::string grownOnce = State();
    EXPECT_NE(grownOnce, start);
    // The commands are asked for again because they depend on the present tail: the first step
    // fills (4,5), the second (3,5).
    RunStep(spawner.GetCommands(true, false));
    EXPECT_EQ(head.GetLastBody().position, (host::Int2{3, 5}));

    ASSERT_TRUE(Undo());
    EXPECT_EQ(State(), grownOnce);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(State(), start);

    // Growing again after the undos gives the restart two stored steps to clear at once.
    RunStep(spawner.GetCommands(true, false));
    RunStep(spawner.GetCommands(true, false));
    Restart();
    EXPECT_EQ(State(), start);
    EXPECT_TRUE(world().spawnedEntities.empty());
    // The state text skips destroyed objects, so after one more frame the links are checked
    // directly: the worm must end at its original body.
    Frame();
    EXPECT_EQ(head.child->gameObject().Name(), "body1");
    EXPECT_EQ(head.child->child, nullptr);
}

}  // namespace
}  // namespace annelid::testing
