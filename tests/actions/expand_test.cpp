#include <gtest/gtest.h>

#include <cstdint>

#include "actions/action_push_bodies.h"
#include "actions/expand_command.h"
#include "actions/register_action_components_powered.h"
#include "commands/command_generator.h"
#include "support/play_fixture.h"

namespace annelid::testing {
namespace {

// Gives the cells as offsets from the entity's position, in their stored order, so the comparisons
// below depend on that order.
std::vector<host::Int2> CellsOfEntity(const Entity& e) {
    return {e.Cells().begin(), e.Cells().end()};
}

class ExpandTest : public PlayFixture {
protected:
    ExpandTest() : PlayFixture(RegisterPoweredActionComponents) { world().AddListener(events); }

    // An expander (or piston) bundle: a fixed, unpushable machine with both snapshots.
    template <class A>
    A& Machine(host::Int2 at, host::Int2 facing, std::vector<host::Int2> cells, int32_t size) {
        annelid::Machine& m = builder.AddBlock("expander", at, MakeCells(std::move(cells)), false);
        m.direction = facing;
        m.gameObject().GetComponent<PushableController>()->isFixed = true;
        m.gameObject().AddComponent<PistonCommandGenerator>();
        // The size is set on the finished action, so tests call this before StartLevel.
        A& action = AddAction<A>(m.gameObject());
        action.expandSize = size;
        return action;
    }

    Entity* At(host::Int2 cell) { return world().position.Find(cell); }

    WorldEvents events;
};

// Walls and blocks are given in world cells, start and expected as offsets from the expander,
// which stands at (2,2) and faces right.
struct ExpandCase {
    const char* name;
    int32_t size;
    std::vector<host::Int2> start;
    std::vector<host::Int2> walls;
    std::vector<host::Int2> blocks;
    std::vector<host::Int2> expected;
};

TEST_F(ExpandTest, PoweredExpanderGrowsAlongItsFacingIntoFreeCellsOnly) {
    // Each starting cell grows its own run, and the run ends at the first cell taken. A block at
    // (4,2) is offset 2, so a size of 3 adds just (1,0); a wall at (5,2) is offset 3 and leaves
    // room for two. The block at (3,3) is offset (1,1) and stops the second run while the first
    // grows in full. Cells are listed run by run.
    const ExpandCase cases[] = {
        {"one cell", 1, {{0, 0}}, {}, {}, {{0, 0}, {1, 0}}},
        {"stops at an entity", 3, {{0, 0}}, {}, {{4, 2}}, {{0, 0}, {1, 0}}},
        {"stops at terrain", 3, {{0, 0}}, {{5, 2}}, {}, {{0, 0}, {1, 0}, {2, 0}}},
        {"two starting cells", 1, {{0, 0}, {0, 1}}, {}, {}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {"one run blocked", 2, {{0, 0}, {0, 1}}, {}, {{3, 3}}, {{0, 0}, {1, 0}, {2, 0}, {0, 1}}},
        {"negative size empties the entity", -1, {{0, 0}}, {}, {}, {}},
    };
    for (const ExpandCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a level of its own, so machines and event counts do not carry over.
        PlayLevel level(RegisterPoweredActionComponents);
        level.Open(10, 10, c.walls);
        WorldEvents seen;
        level.world().AddListener(seen);
        for (size_t k = 0; k < c.blocks.size(); ++k)
            level.builder.AddBlock("block" + std::to_string(k), c.blocks[k]);
        annelid::Machine& m = level.builder.AddBlock("expander", {2, 2}, MakeCells(c.start), false);
        m.direction = kRight;
        auto& expand = level.AddAction<ActionExpand>(m.gameObject());
        expand.expandSize = c.size;
        level.StartLevel();
        // Kept from before the growth, to be compared with the cells after retraction.
        const CellList authored = m.cells;

        CommandList grow = expand.GetCommands(true, false);
        ASSERT_EQ(grow.size(), 1u);
        // The flag and the power event are checked before the batch runs, because collecting the
        // commands is what sets them.
        EXPECT_TRUE(expand.expanded);
        EXPECT_EQ(seen.power, 1) << "raised while the commands are collected";
        RunBatch(std::move(grow));
        EXPECT_EQ(CellsOfEntity(m), c.expected);
        // The position index must know the machine under every cell it now covers, not just under
        // its own position. The case that ends with no cells has nothing to look up.
        for (host::Int2 cell : c.expected)
            EXPECT_EQ(level.world().position.Find(m.position + cell), &m);

        CommandList shrink = expand.GetCommands(false, true);
        ASSERT_EQ(shrink.size(), 1u);
        EXPECT_FALSE(expand.expanded);
        RunBatch(std::move(shrink));
        EXPECT_EQ(m.cells, authored) << "the very authored list comes back";
    }
}

TEST_F(ExpandTest, ExpanderBlockedRightAtItsFirstCellMakesNothingAndStaysRetracted) {
    // The wall stands directly in front of the machine at (2,2), so the run ends before its first
    // cell.
    Open(10, 10, {{3, 2}});
    ActionExpand& expand = Machine<ActionExpand>({2, 2}, kRight, {{0, 0}}, 1);
    StartLevel();
    EXPECT_TRUE(expand.GetCommands(true, false).empty());
    EXPECT_FALSE(expand.expanded);
    // An attempt that makes no commands must not announce a change of power either.
    EXPECT_EQ(events.power, 0);
    EXPECT_TRUE(expand.GetCommands(false, false).empty()) << "nothing to retract";
}

TEST_F(ExpandTest, ExpanderWithoutAFacingKeepsItsStartingCells) {
    Open(10, 10);
    // With a facing of (0,0) each step would land on the starting cell again. The largest possible
    // size makes sure that it is not a small size that ends the run.
    ActionExpand& expand = Machine<ActionExpand>({2, 2}, {0, 0}, {{0, 0}}, INT32_MAX);
    StartLevel();
    EXPECT_TRUE(expand.GetCommands(true, false).empty());
    EXPECT_EQ(expand.entity->Cells().size(), 1u);
}

TEST_F(ExpandTest, UndoGivesBackTheCellsAndTheFlagAndRestartTheAuthoredState) {
    Open(10, 10);
    ActionExpand& expand = Machine<ActionExpand>({2, 2}, kRight, {{0, 0}}, 2);
    StartLevel();
    const std::string start = State();
    // RunStep leaves an undo step behind, so the two calls here are matched by the two Undo calls
    // below.
    RunStep(expand.GetCommands(true, false));
    const std::string extended = State();
    RunStep(expand.GetCommands(false, true));
    // Retracting by play must give the same state as never having extended.
    EXPECT_EQ(State(), start);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(State(), extended);
    EXPECT_TRUE(expand.expanded);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(State(), start);
    EXPECT_FALSE(expand.expanded);

    // Extends once more so that the restart meets a raised flag. If the flag stayed up, the
    // machine would take itself for extended and the last check would find no command.
    RunStep(expand.GetCommands(true, false));
    Restart();
    EXPECT_EQ(State(), start);
    EXPECT_FALSE(expand.expanded);
    EXPECT_EQ(expand.GetCommands(true, false).size(), 1u) << "can extend again after the restart";
}

TEST_F(ExpandTest, PistonStateCommandPutsBackTheFlagItRecorded) {
    Open(10, 10);
    ActionExpand& expand = Machine<ActionExpand>({2, 2}, kRight, {{0, 0}}, 1);
    StartLevel();
    auto* generator = expand.gameObject().GetComponent<PistonCommandGenerator>();
    // Taken while the machine is retracted, so the recorded flag is false.
    std::unique_ptr<Command> snapshot = generator->RetrieveCommand(world());
    ASSERT_NE(snapshot, nullptr);
    RunStep(expand.GetCommands(true, false));
    ASSERT_TRUE(expand.expanded);
    snapshot->Execute();
    EXPECT_FALSE(expand.expanded);
    // Raised by hand so that Unexecute is tested separately from the Execute above.
    expand.expanded = true;
    snapshot->Unexecute();
    EXPECT_FALSE(expand.expanded);
}

// Blocks and walls are world cells and the piston's cells are offsets from (2,2). The entries of
// blocksAfter match those of blocks by index, so both lists need the same length.
struct PistonCase {
    const char* name;
    int32_t size;
    std::vector<host::Int2> blocks;
    std::vector<host::Int2> walls;
    // Empty: nothing happens.
    std::vector<std::string> commandTypes;
    std::vector<host::Int2> blocksAfter;
    std::vector<host::Int2> pistonCells;
};

TEST_F(ExpandTest, PoweredPistonShovesTheRowInFrontAndExtendsIntoTheCellsItLeaves) {
    // The shoves come before the expansion, since the piston can only take a cell that has been
    // vacated. The block at (3,2) moves to (4,2), which leaves offset (1,0) free for the piston.
    // With a wall at (4,2) the block cannot move, so there are no commands and the piston keeps
    // its one cell.
    const PistonCase cases[] = {
        {"one block", 1, {{3, 2}}, {}, {"PushableCommand", "ExpandCommand"}, {{4, 2}}, {{0, 0}, {1, 0}}},
        {"blocked by terrain", 1, {{3, 2}}, {{4, 2}}, {}, {{3, 2}}, {{0, 0}}},
        {"row of two",
         1,
         {{3, 2}, {4, 2}},
         {},
         {"PushableCommand", "PushableCommand", "ExpandCommand"},
         {{4, 2}, {5, 2}},
         {{0, 0}, {1, 0}}},
        {"nothing in front", 1, {}, {}, {"ExpandCommand"}, {}, {{0, 0}, {1, 0}}},
        // The row moves one cell, so a longer piston must not grow onto it.
        {"long piston behind one block",
         3,
         {{3, 2}},
         {},
         {"PushableCommand", "ExpandCommand"},
         {{4, 2}},
         {{0, 0}, {1, 0}}},
    };
    for (const PistonCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayLevel level(RegisterPoweredActionComponents);
        level.Open(10, 10, c.walls);
        std::vector<annelid::Machine*> blocks;
        for (size_t k = 0; k < c.blocks.size(); ++k)
            blocks.push_back(&level.builder.AddBlock("block" + std::to_string(k), c.blocks[k]));
        annelid::Machine& m = level.builder.AddBlock("piston", {2, 2}, MakeCells({{0, 0}}), false);
        m.direction = kRight;
        m.gameObject().GetComponent<PushableController>()->isFixed = true;
        auto& piston = level.AddAction<ActionPushBodies>(m.gameObject());
        piston.expandSize = c.size;
        level.StartLevel();

        CommandList commands = piston.GetCommands(true, false);
        std::vector<std::string> types;
        for (const auto& command : commands)
            types.emplace_back(command->TypeName());
        // Compares the order of the commands as well as their kinds.
        EXPECT_EQ(types, c.commandTypes);
        RunBatch(std::move(commands));
        for (size_t k = 0; k < blocks.size(); ++k) {
            EXPECT_EQ(blocks[k]->position, c.blocksAfter[k]);
            // A shoved block must also be found in the index at its new cell, which the piston's
            // own move must not have overwritten.
            EXPECT_EQ(level.world().position.Find(blocks[k]->position), blocks[k]) << "block " << k;
        }
        EXPECT_EQ(CellsOfEntity(m), c.pistonCells);
        // A piston that gained a cell counts as expanded, and a blocked one must not.
        EXPECT_EQ(piston.Expanded(), c.pistonCells.size() > 1);
    }
}

TEST_F(ExpandTest, ExtendedPistonStaysPutWhilePoweredAndRetractsWithoutPower) {
    Open(10, 10);
    builder.AddBlock("block", {3, 2});
    ActionPushBodies& piston = Machine<ActionPushBodies>({2, 2}, kRight, {{0, 0}}, 1);
    StartLevel();
    RunStep(piston.GetCommands(true, false));
    ASSERT_TRUE(piston.expanded);
    // Power that simply stays on asks for nothing new, so the piston does not shove the row a
    // second time.
    EXPECT_TRUE(piston.GetCommands(true, true).empty());
    int updates = 0;
    // Subscribed after the extension, so the counter sees the retraction alone.
    piston.onUpdate.Add(this, [&](Action&) { ++updates; });
    RunStep(piston.GetCommands(false, true));
    EXPECT_FALSE(piston.expanded);
    EXPECT_EQ(piston.entity->Cells().size(), 1u);
    EXPECT_EQ(updates, 1) << "the retraction goes through the action's event";
}

TEST_F(ExpandTest, PistonPushesLooseBodiesAndUndoRestoresEverything) {
    Open(10, 10);
    builder.AddBody("loose", {3, 2}, kLeft);
    builder.AddBlock("block", {4, 2});
    ActionPushBodies& piston = Machine<ActionPushBodies>({2, 2}, kRight, {{0, 0}}, 1);
    StartLevel();
    const std::string start = State();
    RunStep(piston.GetCommands(true, false));
    // The body and the block behind it form one row: they move from x 3 and 4 to 4 and 5, and the
    // piston takes the cell at 3.
    EXPECT_EQ(world().position.Find({3, 2}), piston.entity);
    EXPECT_EQ(world().position.Find({4, 2})->gameObject().Name(), "loose");
    EXPECT_EQ(world().position.Find({5, 2})->gameObject().Name(), "block");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(State(), start);
    // Extends again from the undone position, so that the restart is also tried on a shoved row.
    RunStep(piston.GetCommands(true, false));
    Restart();
    EXPECT_EQ(State(), start);
}

TEST_F(ExpandTest, PistonShovesAWholeWormThatMayBeShoved) {
    Open(10, 10);
    Head& head = builder.AddHead("H", {3, 2}, kUp, true);
    // The body lies beside the row and not in front of the piston. It must still move by the same
    // (1,0) as its head, or the worm would be torn apart.
    builder.AddBody("B", {3, 1}, kUp, &head);
    ActionPushBodies& piston = Machine<ActionPushBodies>({2, 2}, kRight, {{0, 0}}, 1);
    StartLevel();
    const std::string start = State();
    RunStep(piston.GetCommands(true, false));
    EXPECT_EQ(head.position, (host::Int2{4, 2}));
    // Guards the lines below, which read through the child link.
    ASSERT_NE(head.child, nullptr);
    EXPECT_EQ(head.child->position, (host::Int2{4, 1}));
    // All three cells are looked up in the index, because the piston enters the very cell that the
    // head leaves in the same step.
    EXPECT_EQ(At({3, 2}), piston.entity);
    EXPECT_EQ(At({4, 2}), &head);
    EXPECT_EQ(At({4, 1}), head.child);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(State(), start);
}

}  // namespace
}  // namespace annelid::testing
