#include <gtest/gtest.h>

#include "command_fixture.h"
#include "commands/worm_add_body_command.h"
#include "commands/worm_done_command.h"
#include "commands/worm_look_command.h"
#include "commands/worm_move_command.h"
#include "commands/worm_push_command.h"
#include "commands/worm_state_command.h"

namespace annelid::testing {
namespace {

using host::Int2;
using V = std::vector<Int2>;

class WormCommands : public CommandFixture {};

TEST_F(WormCommands, StepMovesEverySegmentUpAndUndoGivesBackCellsAndFacings) {
    Head& head = Worm("H", {{4, 2}, {3, 2}, {2, 2}}, {1, 0});
    RunOne<WormMoveCommand>(world, head, Int2{1, 0});
    // Each segment takes the cell of the one before it, so only (5,2) is newly covered and only
    // (2,2) becomes free.
    EXPECT_EQ(Positions(head), (V{{5, 2}, {4, 2}, {3, 2}}));
    ExpectTableHolds({&head, head.child, head.child->child});

    UndoLast();
    EXPECT_EQ(Positions(head), (V{{4, 2}, {3, 2}, {2, 2}}));
    EXPECT_EQ(Facings(head), (V{{1, 0}, {1, 0}, {1, 0}}));
    ExpectTableHolds({&head, head.child, head.child->child});
}

// A step keeps the first few segments' places in the command and the rest
// apart; a winding worm of every length across that limit comes back whole.
TEST_F(WormCommands, StepsOfWindingWormsOfAnyLengthAreUndoneSegmentBySegment) {
    // Neighbours in this list are one cell apart, so any prefix is a valid worm. The cells (7,6)
    // and (7,5), which the two steps enter, are left out of it.
    const V winding = {{6, 6}, {6, 5}, {5, 5}, {4, 5}, {4, 6}, {4, 7}, {5, 7}, {6, 7}, {7, 7}};
    for (size_t length = 1; length <= winding.size(); ++length) {
        SCOPED_TRACE(length);
        Head& head = Worm("H" + std::to_string(length), V(winding.begin(), winding.begin() + length), {0, 1});
        const V cells = Positions(head);
        const V facings = Facings(head);
        RunOne<WormMoveCommand>(world, head, Int2{1, 0});
        RunOne<WormMoveCommand>(world, head, Int2{0, -1});
        // From (6,6) the steps {1,0} and {0,-1} lead through (7,6) to (7,5).
        EXPECT_EQ(Positions(head).front(), (Int2{7, 5}));
        UndoLast();
        UndoLast();
        EXPECT_EQ(Positions(head), cells);
        EXPECT_EQ(Facings(head), facings);
        // The next, longer worm starts on the same cells, so this one has to leave the table
        // first.
        head.RemoveFromWorld(world);
    }
}

TEST_F(WormCommands, TurningStepLeavesTheFirstBodyFacingTheOldWayUntilTheNextStep) {
    Head& head = Worm("H", {{4, 2}, {3, 2}, {2, 2}}, {1, 0});
    RunOne<WormMoveCommand>(world, head, Int2{0, 1});
    EXPECT_EQ(Positions(head), (V{{4, 3}, {4, 2}, {3, 2}}));
    // A body faces along the move it has just made: the first went from (3,2) to (4,2), so it
    // still faces {1,0}. In the second step it goes from (4,2) to (4,3) and turns to {0,1}, while
    // the tail only now passes the corner.
    EXPECT_EQ(Facings(head), (V{{0, 1}, {1, 0}, {1, 0}}));
    RunOne<WormMoveCommand>(world, head, Int2{0, 1});
    EXPECT_EQ(Facings(head), (V{{0, 1}, {0, 1}, {1, 0}}));
    UndoLast();
    UndoLast();
    EXPECT_EQ(Positions(head), (V{{4, 2}, {3, 2}, {2, 2}}));
    EXPECT_EQ(Facings(head), (V{{1, 0}, {1, 0}, {1, 0}}));
}

TEST_F(WormCommands, StepTurnsAHeadThatNeverTurns) {
    Head& head = Worm("H", {{4, 2}}, {1, 0});
    // The flag doesn't hold back a step: the move still writes the head's direction.
    head.globalDir = true;
    RunOne<WormMoveCommand>(world, head, Int2{0, -1});
    EXPECT_EQ(head.direction, Int2(0, -1));
}

TEST_F(WormCommands, LookTurnsOnlyTheHeadAndUndoTurnsItBack) {
    Head& head = Worm("H", {{4, 2}, {3, 2}}, {1, 0});
    RunOne<WormLookCommand>(world, head, Int2{0, -1});
    EXPECT_EQ(Facings(head), (V{{0, -1}, {1, 0}}));
    EXPECT_EQ(Positions(head), (V{{4, 2}, {3, 2}}));
    ExpectTableHolds({&head, head.child});
    UndoLast();
    EXPECT_EQ(head.direction, Int2(1, 0));
    ExpectTableHolds({&head, head.child});
}

TEST_F(WormCommands, PushShiftsTheWholeWormKeepingItsShape) {
    Head& head = Worm("H", {{4, 2}, {4, 3}, {3, 3}}, {0, -1});
    RunOne<WormPushCommand>(world, head, Int2{1, 0});
    // A push adds the same offset to each segment instead of letting it follow the one before, so
    // the bend and all facings stay as they were.
    EXPECT_EQ(Positions(head), (V{{5, 2}, {5, 3}, {4, 3}}));
    EXPECT_EQ(Facings(head), (V{{0, -1}, {0, -1}, {1, 0}}));
    ExpectTableHolds({&head, head.child, head.child->child});
    UndoLast();
    EXPECT_EQ(Positions(head), (V{{4, 2}, {4, 3}, {3, 3}}));
    ExpectTableHolds({&head, head.child, head.child->child});
}

TEST_F(WormCommands, FinishedWormIsCompletedAndFreesItsCellsUntilUndone) {
    Head& head = Worm("H", {{4, 2}, {3, 2}}, {1, 0});
    auto& headMotion = head.gameObject().AddComponent<FakeMotion>();
    auto& bodyMotion = head.child->gameObject().AddComponent<FakeMotion>();
    host::GameObject& goal = scene.NewObject("goal");

    RunOne<WormDoneCommand>(world, head, &goal.transform());
    EXPECT_TRUE(head.completed);
    EXPECT_TRUE(head.child->completed);
    EXPECT_EQ(world.position.Count(), 0u);
    EXPECT_EQ(listener.endTouch, 1);
    EXPECT_EQ(headMotion.goals, std::vector<host::Transform*>{&goal.transform()});

    UndoLast();
    EXPECT_FALSE(head.completed);
    EXPECT_FALSE(head.child->completed);
    ExpectTableHolds({&head, head.child});
    EXPECT_EQ(bodyMotion.goals, (std::vector<host::Transform*>{&goal.transform(), nullptr}));
}

// The pickup batch: the body is linked behind the tail and placed on the tail's
// cell, then the step pulls the chain forward and leaves the body there.
TEST_F(WormCommands, PickupGrowsTheWormAndUndoPutsTheBodyBackAsItWas) {
    Head& head = Worm("H", {{4, 2}, {3, 2}}, {1, 0});
    head.pickupMaterial = "worm_red";
    Body& loose = LooseBody("o", {5, 2}, {0, 1});
    auto& look = loose.gameObject().AddComponent<FakeLook>();
    look.material = "loose_grey";
    loose.id = 42;

    CommandList step;
    step.push_back(std::make_unique<WormAddBodyCommand>(world, head, loose, true));
    step.push_back(std::make_unique<WormMoveCommand>(world, head, Int2{1, 0}));
    Run(std::move(step));
    EXPECT_EQ(Positions(head), (V{{5, 2}, {4, 2}, {3, 2}}));
    EXPECT_EQ(loose.direction, Int2(1, 0));
    EXPECT_EQ(loose.id, head.child->id + 1);
    EXPECT_EQ(look.material, "worm_red");
    EXPECT_EQ(listener.power, 1);
    ExpectTableHolds({&head, head.child, &loose});

    UndoLast();
    EXPECT_EQ(Positions(head), (V{{4, 2}, {3, 2}}));
    EXPECT_EQ(loose.parent, nullptr);
    EXPECT_EQ(loose.position, Int2(5, 2));
    EXPECT_EQ(loose.direction, Int2(0, 1));
    EXPECT_EQ(loose.id, 42);
    EXPECT_FALSE(loose.inUse);
    EXPECT_EQ(loose._first, nullptr);
    EXPECT_EQ(look.material, "loose_grey");
    ExpectTableHolds({&head, head.child, &loose});
}

TEST_F(WormCommands, PickupByAHeadAloneFacesTheBodyAlongTheStep) {
    Head& head = Worm("H", {{2, 2}}, {0, 1});
    Body& loose = LooseBody("o", {3, 2}, {0, -1});
    CommandList step;
    step.push_back(std::make_unique<WormAddBodyCommand>(world, head, loose, true));
    step.push_back(std::make_unique<WormMoveCommand>(world, head, Int2{1, 0}));
    Run(std::move(step));
    EXPECT_EQ(Positions(head), (V{{3, 2}, {2, 2}}));
    // The body ends up behind the head facing along the step, neither keeping its own {0,-1} nor
    // taking the head's earlier {0,1}.
    EXPECT_EQ(loose.direction, Int2(1, 0));
}

TEST_F(WormCommands, AddingWithoutAppendLinksTheBodyWhereItLies) {
    Head& head = Worm("H", {{4, 2}}, {1, 0});
    Body& loose = LooseBody("o", {3, 2}, {1, 0});
    // Without appending, the body keeps its cell, which here is already the one behind the head,
    // so no step is needed to make the chain fit.
    RunOne<WormAddBodyCommand>(world, head, loose, false);
    EXPECT_EQ(head.child, &loose);
    EXPECT_EQ(loose.position, Int2(3, 2));
    ExpectTableHolds({&head, &loose});
    UndoLast();
    EXPECT_EQ(head.child, nullptr);
    ExpectTableHolds({&head, &loose});
}

TEST_F(WormCommands, CompletedWormHidesTheBodyAndUndoShowsItAgain) {
    Head& head = Worm("H", {{4, 2}}, {1, 0});
    // Sets up by hand what the test needs of a finished worm: the completed flag and no cells in
    // the table.
    head.completed = true;
    head.RemoveFromWorld(world);
    Body& loose = LooseBody("o", {6, 2}, {1, 0});

    RunOne<WormAddBodyCommand>(world, head, loose, true);
    // A completed worm doesn't grow: the body is hidden and its cell freed instead of being
    // linked.
    EXPECT_EQ(head.child, nullptr);
    EXPECT_FALSE(loose.gameObject().ActiveSelf());
    ExpectTableHolds({});

    UndoLast();
    EXPECT_TRUE(loose.gameObject().ActiveSelf());
    ExpectTableHolds({&loose});
}

TEST_F(WormCommands, AddBodyTextNamesTheBody) {
    Head& head = Worm("H", {{4, 2}}, {1, 0});
    Body& loose = LooseBody("o7", {5, 2}, {1, 0});
    // Never run, only asked for its text, which takes the name from the body's object.
    WormAddBodyCommand command(world, head, loose, true);
    EXPECT_EQ(command.ToString(), "WormAddBodyCommand[ o7 ]");
    EXPECT_EQ(WormMoveCommand(world, head, {1, 0}).ToString(), "WormMoveCommand");
}

TEST_F(WormCommands, SegmentSnapshotRestoresLinksLookAndStateAfterPlay) {
    Head& head = Worm("H", {{4, 2}, {3, 2}}, {1, 0});
    Body& loose = LooseBody("o", {5, 2}, {0, 1});
    auto& look = loose.gameObject().AddComponent<FakeLook>();
    auto& motion = loose.gameObject().AddComponent<FakeMotion>();
    auto& destructible = loose.gameObject().AddComponent<FakeDestructible>();

    CommandList snapshot;
    for (annelid::Worm* w :
         {static_cast<annelid::Worm*>(&head), head.child, static_cast<annelid::Worm*>(&loose)}) {
        snapshot.push_back(std::make_unique<WormStateCommand>(world, *w));
    }

    head.pickupMaterial = "worm_red";
    CommandList step;
    step.push_back(std::make_unique<WormAddBodyCommand>(world, head, loose, true));
    step.push_back(std::make_unique<WormMoveCommand>(world, head, Int2{1, 0}));
    Run(std::move(step));
    RunOne<WormMoveCommand>(world, head, Int2{0, 1});
    loose.completed = true;
    loose.destroyed = true;
    loose.gameObject().SetActive(false);

    Run(std::move(snapshot));
    EXPECT_EQ(Positions(head), (V{{4, 2}, {3, 2}}));
    EXPECT_EQ(Facings(head), (V{{1, 0}, {1, 0}}));
    EXPECT_EQ(loose.parent, nullptr);
    EXPECT_EQ(loose.position, Int2(5, 2));
    EXPECT_EQ(loose.direction, Int2(0, 1));
    EXPECT_EQ(loose._first, nullptr);
    EXPECT_EQ(loose.id, 0);
    EXPECT_FALSE(loose.inUse);
    EXPECT_FALSE(loose.completed);
    EXPECT_FALSE(loose.destroyed);
    EXPECT_TRUE(loose.gameObject().ActiveSelf());
    EXPECT_EQ(look.material, "");
    EXPECT_EQ(motion.goals.back(), nullptr);
    EXPECT_EQ(destructible.calls, std::vector<bool>{false});
    ExpectTableHolds({&head, head.child, &loose});
}

}  // namespace
}  // namespace annelid::testing
