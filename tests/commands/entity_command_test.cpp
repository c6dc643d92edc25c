#include <gtest/gtest.h>

#include "command_fixture.h"
#include "commands/entity_state_command.h"
#include "commands/executor.h"
#include "commands/pushable_command.h"
#include "commands/register_command_components.h"
#include "commands/spawn_entity_command.h"
#include "commands/start_session.h"
#include "commands/worm_add_body_command.h"
#include "commands/worm_move_command.h"
#include "host/core/object_template.h"
#include "host/core/registry.h"

namespace annelid::testing {
namespace {

using host::Int2;

class EntityCommands : public CommandFixture {
protected:
    // Templates name their components by string, so "Body" must be registered before a spawn. This
    // runs for each test on the global registry, so repeated registration has to be accepted.
    EntityCommands() { RegisterCommandComponents(host::ComponentRegistry::Global()); }

    // globalDir decides which facing the spawned body ends up with: when false it takes the one
    // given to the spawn command, when true it keeps the {0, -1} written here.
    static host::ObjectTemplate BodyTemplate(bool globalDir = false) {
        host::ObjectTemplate t;
        t.name = "SpawnedBody";
        t.root.name = "spawned";
        host::FieldValue::Record fields;
        fields["cells"] = host::FieldValue::List{host::FieldValue::List{0, 0}};
        fields["globalDir"] = globalDir;
        fields["direction"] = host::FieldValue::List{0, -1};
        t.root.components.push_back({"Body", true, fields});
        return t;
    }
};

TEST_F(EntityCommands, PushShiftsTheBlockAsksForPowerAndUndoes) {
    Machine& block = Block("B", {3, 3}, MakeCells({{0, 0}, {0, 1}}));
    // The block covers (3,3) and (3,4) and must end on (4,3) and (4,4), with both old cells freed.
    RunOne<PushableCommand>(world, block, Int2{1, 0});
    EXPECT_EQ(block.position, Int2(4, 3));
    EXPECT_EQ(listener.power, 1);
    ExpectTableHolds({&block});
    UndoLast();
    EXPECT_EQ(block.position, Int2(3, 3));
    ExpectTableHolds({&block});
}

TEST_F(EntityCommands, SnapshotPutsAMovedReshapedDestroyedBlockBack) {
    Machine& block = Block("B", {3, 3});
    auto& destructible = block.gameObject().AddComponent<FakeDestructible>();
    const CellList startCells = block.cells;
    auto snapshot = std::make_unique<EntityStateCommand>(world, block);

    RunOne<PushableCommand>(world, block, Int2{1, 0});
    RunOne<PushableCommand>(world, block, Int2{1, 0});
    world.RemoveEntityPos(block);
    block.cells = MakeCells({{0, 0}, {1, 0}});
    block.direction = {0, 1};
    world.SetEntityPos(block);
    destructible.Destroyed(true);
    block.gameObject().SetActive(false);

    CommandList restart;
    restart.push_back(std::move(snapshot));
    Run(std::move(restart));
    EXPECT_EQ(block.position, Int2(3, 3));
    EXPECT_EQ(block.direction, Int2(-1, 0));
    EXPECT_EQ(block.cells, startCells);
    EXPECT_FALSE(block.destroyed);
    EXPECT_TRUE(block.gameObject().ActiveSelf());
    EXPECT_EQ(destructible.calls.back(), false);
    ExpectTableHolds({&block});
}

TEST_F(EntityCommands, SpawnedEntityIsHiddenUntilRunAndGoneForGoodWhenUndone) {
    const host::ObjectTemplate bodyTemplate = BodyTemplate();
    auto command =
        std::make_unique<SpawnEntityCommand>(world, bodyTemplate, Int2{6, 6}, Int2{1, 0}, root.transform());
    ASSERT_TRUE(command->entity.Alive());
    // Taken now because the command pointer is moved into the batch below and is null afterwards.
    Entity& spawned = *command->entity;
    EXPECT_EQ(spawned.position, Int2(6, 6));
    EXPECT_EQ(spawned.direction, Int2(1, 0));
    EXPECT_FALSE(spawned.gameObject().ActiveSelf());
    EXPECT_EQ(spawned.transform().Parent(), &root.transform());

    CommandList batch;
    batch.push_back(std::move(command));
    Run(std::move(batch));
    EXPECT_TRUE(spawned.gameObject().ActiveSelf());
    EXPECT_EQ(world.spawnedEntities, std::vector<Entity*>{&spawned});
    EXPECT_EQ(listener.added, 1);
    // Running the spawn lists the entity and tells the listener, but enters no cells in the
    // position table.
    ExpectTableHolds({});

    host::Ref<Entity> ref(&spawned);
    UndoLast();
    EXPECT_TRUE(world.spawnedEntities.empty());
    EXPECT_EQ(listener.removed, 1);
    // The step lets the pending destruction take place; the Ref is checked only after it.
    scene.Step(0.0);
    EXPECT_FALSE(ref.Alive());
}

TEST_F(EntityCommands, SpawnedBodyJoinsAWormInTheSameBatch) {
    Head& head = Worm("H", {{4, 4}}, {1, 0});
    const host::ObjectTemplate bodyTemplate = BodyTemplate(true);
    auto spawn =
        std::make_unique<SpawnEntityCommand>(world, bodyTemplate, Int2{3, 4}, Int2{1, 0}, root.transform());
    // The body exists as soon as the spawn command is constructed, which lets a second command of
    // the same batch refer to it.
    auto* body = dynamic_cast<Body*>(spawn->entity.Get());
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->direction, Int2(0, -1));
    CommandList batch;
    batch.push_back(std::move(spawn));
    // Order matters: the spawn runs before the link, and undo goes backward, so the body is
    // unlinked before its spawn is taken back. It lies at (3,4), right behind the head at (4,4),
    // so it is linked in place without appending.
    batch.push_back(std::make_unique<WormAddBodyCommand>(world, head, *body, false));
    Run(std::move(batch));
    EXPECT_EQ(head.child, body);
    ExpectTableHolds({&head, body});

    UndoLast();
    EXPECT_EQ(head.child, nullptr);
    ExpectTableHolds({&head});
}

TEST_F(EntityCommands, TemplateWithoutAnEntitySpawnsNothing) {
    host::ObjectTemplate empty;
    empty.name = "Nothing";
    empty.root.name = "nothing";
    const size_t before = root.transform().ChildCount();
    {
        // The inner scope ends the command's life before the child count is compared. Both
        // directions are run to show that each phase copes with having no entity.
        SpawnEntityCommand command(world, empty, Int2{2, 2}, Int2{1, 0}, root.transform());
        EXPECT_FALSE(command.entity.Alive());
        command.Prepare();
        command.Execute();
        command.Done();
        command.Prepare();
        command.Unexecute();
        command.Done();
    }
    scene.Step(0.0);
    EXPECT_EQ(static_cast<size_t>(root.transform().ChildCount()), before);
    EXPECT_TRUE(world.spawnedEntities.empty());
    EXPECT_EQ(listener.added, 0);
}

TEST_F(EntityCommands, ObjectOfASpawnThatNeverRanGoesWithTheCommand) {
    const host::ObjectTemplate bodyTemplate = BodyTemplate();
    host::Ref<Entity> made;
    {
        // The command is never executed, so its destructor alone has to dispose of the hidden
        // object.
        SpawnEntityCommand command(world, bodyTemplate, Int2{6, 6}, Int2{1, 0}, root.transform());
        made = command.entity;
    }
    scene.Step(0.0);
    EXPECT_FALSE(made.Alive());
}

// Restart: spawned entities are cleared, the history is emptied, and the start
// snapshot puts every object with a generator back.
TEST_F(EntityCommands, StartSessionPutsTheLevelBackAfterPlay) {
    Head& head = Worm("H", {{2, 2}, {1, 2}}, {1, 0});
    Body& loose = LooseBody("o", {3, 2}, {0, 1});
    Machine& block = Block("B", {5, 5});
    Executor executor;
    BuildStartSession(root, world, executor);
    ASSERT_NE(executor.start, nullptr);
    ASSERT_EQ(executor.start->Count(), 1u);
    // One snapshot for each generator under the root: two worm segments, the loose body and the
    // block. The index of 0 shows that building the session doesn't run it.
    EXPECT_EQ(executor.start->batches[0].Count(), 4u);
    EXPECT_EQ(executor.start->i, 0);

    const host::ObjectTemplate bodyTemplate = BodyTemplate();
    auto play = executor.GetNewSession();
    CommandList moves;
    // The loose body lies at (3,2), the cell the head steps into, so it is picked up first. The
    // worm then covers (3,2), (2,2) and (1,2), with the loose body as its tail.
    moves.push_back(std::make_unique<WormAddBodyCommand>(world, head, loose, true));
    moves.push_back(std::make_unique<WormMoveCommand>(world, head, Int2{1, 0}));
    moves.push_back(std::make_unique<PushableCommand>(world, block, Int2{0, 1}));
    play->AddCommandsToNewBatch(std::move(moves));
    play->CommitLastBatch();
    CommandList spawn;
    spawn.push_back(
        std::make_unique<SpawnEntityCommand>(world, bodyTemplate, Int2{7, 7}, Int2{1, 0}, root.transform()));
    play->AddCommandsToNewBatch(std::move(spawn));
    play->CommitLastBatch();
    executor.StoreSession(executor.GetNewSession());
    executor.StoreSession(std::move(play));
    ASSERT_EQ(world.spawnedEntities.size(), 1u);
    // The Ref is made now because clearing empties the list it is read from.
    host::Ref<Entity> spawned(world.spawnedEntities.front());

    // The start snapshot knows only the objects present when it was built, so entities spawned
    // during play are cleared separately, before the reset.
    world.ClearSpawnedEntities();
    executor.ResetSessions();
    EXPECT_TRUE(executor.sessions.empty());
    EXPECT_EQ(Positions(head), (std::vector<Int2>{{2, 2}, {1, 2}}));
    EXPECT_EQ(head.child->child, nullptr);
    EXPECT_EQ(loose.parent, nullptr);
    EXPECT_EQ(loose.position, Int2(3, 2));
    EXPECT_EQ(block.position, Int2(5, 5));
    ExpectTableHolds({&head, head.child, &loose, &block});
    scene.Step(0.0);
    EXPECT_FALSE(spawned.Alive());
}

TEST_F(EntityCommands, RestartWithoutGeneratorsOnlyClearsHistoryAndSpawns) {
    // This object has no generator, so the start session built from it has nothing to restore and
    // the block must stay where play left it.
    host::GameObject& bare = scene.NewObject("bare");
    Machine& block = bare.AddComponent<Machine>();
    block.position = {4, 4};
    block.cells = MakeCells({{0, 0}});
    world.AddEntity(block);
    Executor executor;
    BuildStartSession(bare, world, executor);
    // Leaving and re-entering the world around the move keeps the table in step with the position.
    block.RemoveFromWorld(world);
    block.position = {5, 4};
    block.AddToWorld(world);
    executor.StoreSession(executor.GetNewSession());

    executor.ResetSessions();
    EXPECT_TRUE(executor.sessions.empty());
    EXPECT_EQ(block.position, Int2(5, 4));
    ExpectTableHolds({&block});
}

}  // namespace
}  // namespace annelid::testing
