#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "power/power_button.h"
#include "power/power_counter.h"
#include "power/power_line.h"
#include "power/power_transmitter_mystic.h"
#include "power/power_worm_part.h"
#include "power_fixture.h"
#include "world/head.h"

namespace annelid::testing {
namespace {

using host::Int2;

// Keeps each state the button reports, so a test can check how often it was told as well as what.
class ButtonLog : public IButtonEvents {
public:
    void OnActive(bool active) override { states.push_back(active); }
    std::vector<bool> states;
};

// A floor plate (no cells of its own) at (2, 2) with socket (1, 0); a relay at (3, 2).
NodeLayout Plate(bool isSource) {
    NodeLayout layout;
    layout.cells = {};
    layout.sockets = {{1, 0}};
    layout.isSource = isSource;
    return layout;
}

TEST(PowerButton, PassesInTheStateItsSenseSelects) {
    struct Case {
        bool inverse;
        bool occupied;
        bool passes;
    };
    // The four rows are the whole truth table: the button passes when inverse and occupied differ.
    for (const Case& c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false},
                          Case{false, true, true}}) {
        for (bool fedByNeighbour : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "inverse " << c.inverse << " occupied " << c.occupied
                                              << " fed " << fedByNeighbour);
            PowerLevel level;
            // A plate has no cell a socket could point at, so a fed button stands
            // on a pylon cell (2, 3) that the feed at (2, 4) points at.
            if (fedByNeighbour)
                level.Add("feed", {2, 4}, Source({{0, -1}}));
            // Without a feed the button is itself a source; with one it has to get its power from
            // the neighbour. Both ways must give the same result.
            NodeLayout plate = Plate(!fedByNeighbour);
            if (fedByNeighbour) {
                plate.cells = {{0, 1}};
                // From (2, 2) the first socket points at the relay on (3, 2) and the second at the
                // feed on (2, 4).
                plate.sockets = {{1, 0}, {0, 2}};
            }
            auto& button = level.Add<PowerButton>("button", {2, 2}, plate);
            button.inverse = c.inverse;
            ButtonLog log;
            // Added before Start, so the first state is recorded too.
            button.AddButtonListener(log);
            PowerMachine& out = level.Add("out", {3, 2}, Relay({{-1, 0}}));
            if (c.occupied)
                level.AddBlock("block", {2, 2});
            level.Start();

            EXPECT_EQ(button.IsPressed(level.world), c.passes);
            // Exactly one report is expected from Start, even when the state is the blocking one.
            EXPECT_EQ(log.states, std::vector<bool>{c.passes});
            EXPECT_EQ(button.isPowered, c.passes);
            EXPECT_EQ(button.connected, c.passes);
            EXPECT_EQ(out.isPowered, c.passes);
        }
    }
}

// isInverted turns round what isPowered shows, while inverse selects which state of the plate
// passes. Here the empty plate blocks, so connected is false and isPowered is true, the reverse of
// the test above.
TEST(PowerButton, AnInvertedButtonIsPoweredWhileItBlocks) {
    PowerLevel level;
    NodeLayout plate = Plate(true);
    plate.isInverted = true;
    auto& button = level.Add<PowerButton>("button", {2, 2}, plate);
    button.inverse = false;  // passes only while pressed; nothing stands on it
    level.Start();

    EXPECT_FALSE(button.connected);
    EXPECT_TRUE(button.isPowered);
}

// source (2, 2) -> counter (3, 2) -> relay (4, 2); one UpdateSignals(true) per move.
class Counter : public ::testing::Test {
protected:
    // The references stay valid because the nodes belong to level, which is declared before them
    // and so is built first and destroyed last.
    Counter()
        : source(level.Add("source", {2, 2}, Source({{1, 0}}))),
          counter(level.Add<PowerCounter>("counter", {3, 2}, Relay())),
          out(level.Add("out", {4, 2}, Relay({{-1, 0}}))) {}

    // Both numbers must be set before Start, since the first evaluation already shows whether the
    // count is full.
    void Start(int32_t countSize, int32_t currentCount = 0) {
        counter.countSize = countSize;
        counter.currentCount = currentCount;
        level.Start();
    }

    PowerLevel level;
    PowerMachine& source;
    PowerCounter& counter;
    PowerMachine& out;
};

TEST_F(Counter, StepsOncePerMoveAndPassesWhenTheCountIsFull) {
    Start(2);
    EXPECT_EQ(counter.currentCount, 0);  // setting up only shows the state

    struct Step {
        int32_t count;
        int32_t last;
        bool passes;
    };
    // With a size of 2 the count runs 1, 2, 0, 1, so a full round takes three moves, not two. The
    // relay has power just while the count is 2, and lastPowerState holds the count from before
    // the step. The counter itself is powered throughout, since the source reaches it each time.
    for (const Step& step : {Step{1, 0, false}, Step{2, 1, true}, Step{0, 2, false}, Step{1, 0, false}}) {
        level.manager.UpdateSignals(true);
        EXPECT_EQ(counter.currentCount, step.count);
        EXPECT_EQ(counter.lastPowerState, step.last);
        EXPECT_EQ(out.isPowered, step.passes);
        EXPECT_TRUE(counter.isPowered);

        // The argument tells whether this evaluation belongs to a new move. With false the network
        // is worked out again but the count must stay.
        level.manager.UpdateSignals(false);
        EXPECT_EQ(counter.currentCount, step.count) << "a second evaluation of the move steps again";
        EXPECT_EQ(out.isPowered, step.passes);
    }
}

TEST_F(Counter, ASizeOfZeroPassesAtEveryReach) {
    Start(0);
    for (int move = 0; move < 3; ++move) {
        level.manager.UpdateSignals(true);
        // Stepping from 0 goes past the size and wraps back to 0, which is also the full count, so
        // the relay never loses power.
        EXPECT_EQ(counter.currentCount, 0);
        EXPECT_TRUE(out.isPowered);
    }
}

TEST_F(Counter, AMoveThatDoesNotReachItLeavesTheCount) {
    Start(3);
    level.manager.UpdateSignals(true);
    // A destroyed source no longer feeds the counter. The first move has brought the count to 1,
    // and the two evaluations below must keep it there.
    source.Entity()->destroyed = true;

    level.manager.UpdateSignals(true);
    level.manager.UpdateSignals(false);

    EXPECT_EQ(counter.currentCount, 1);
    EXPECT_FALSE(counter.isPowered);
}

// The move being undone did not reach the counter; after the undo it is reached
// again, and the recomputation must show the restored count, not step it.
TEST_F(Counter, RecomputingAfterAnUndoNeverSteps) {
    Start(2);
    level.manager.UpdateSignals(true);
    ASSERT_EQ(counter.currentCount, 1);
    source.Entity()->destroyed = true;
    level.manager.UpdateSignals(true);
    // Zero shows that the last evaluation did not get to the counter, which is the situation the
    // undo has to start from.
    ASSERT_EQ(counter.timesExecuted, 0);

    source.Entity()->destroyed = false;
    level.manager.UpdateSignalSate(true);

    // A wrong step would show twice: the count would become 2, and as that is full the relay would
    // light up.
    EXPECT_EQ(counter.currentCount, 1);
    EXPECT_EQ(counter.lastPowerState, 0);
    EXPECT_TRUE(counter.isPowered);
    EXPECT_FALSE(out.isPowered);
}

TEST(PowerCounterCount, WrapsPastTheSizeAndTreatsANegativeSizeAsZero) {
    struct Case {
        int32_t size;
        int32_t count;
        int32_t next;
        bool couldPowerAfter;
    };
    // In each row couldPowerAfter is true exactly when the count before the step equals the size:
    // 2 of 2 and 0 of 0, but not 0 of -1. So the wrap from 2 to 0 answers true here, although in
    // the network test above the relay is dark after the same step.
    for (const Case& c :
         {Case{2, 0, 1, false}, Case{2, 2, 0, true}, Case{0, 0, 0, true}, Case{-1, 0, 0, false}}) {
        SCOPED_TRACE(::testing::Message() << c.size << "/" << c.count);
        PowerLevel level;
        auto& counter = level.Add<PowerCounter>("counter", {2, 2});
        counter.countSize = c.size;
        counter.currentCount = c.count;
        counter.Count();
        EXPECT_EQ(counter.currentCount, c.next);
        EXPECT_EQ(counter.lastPowerState, c.count);
        EXPECT_EQ(counter.CouldPower(), c.couldPowerAfter);
    }
}

// A line over (1, 1) ... (3, 1); a feeder at (3, 1) and a taker at (2, 1).
TEST(PowerLineNetwork, PowerEntersAndLeavesOnlyThroughGridFlagsOnLineCells) {
    struct Case {
        const char* name;
        bool feederPowerGrid;
        bool takerPoweredByGrid;
        Int2 takerSource;
        bool takerPowered;
    };
    const Case cases[] = {
        {"fed and taken", true, true, {0, 0}, true},
        {"feeder does not feed the grid", false, true, {0, 0}, false},
        {"taker does not take grid power", true, false, {0, 0}, false},
        {"taker's source is off its own cell", true, true, {1, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PowerLevel level;
        NodeLayout lineLayout;
        lineLayout.cells = {};
        lineLayout.source = {{0, 0}, {1, 0}, {2, 0}};
        auto& line = level.Add<PowerLine, Entity>("line", {1, 1}, lineLayout);
        NodeLayout feeder;
        feeder.isSource = true;
        feeder.powerGrid = c.feederPowerGrid;
        PowerMachine& feed = level.Add("feeder", {3, 1}, feeder);
        NodeLayout taker;
        taker.poweredByGrid = c.takerPoweredByGrid;
        taker.source = {c.takerSource};
        PowerMachine& take = level.Add("taker", {2, 1}, taker);
        level.Start();

        EXPECT_EQ(line.isPowered, c.feederPowerGrid);
        EXPECT_EQ(take.isPowered, c.takerPowered);
        EXPECT_EQ(Expanded(line, level.world).Contains(&feed), false) << "the feeder takes no grid power";
    }
}

// Crystal A at (2, 2) feeds (3, 2); crystal B at (6, 2) feeds (7, 2); B's target is (6, 2)
// or elsewhere.
TEST(PowerCrystals, PassOnlyWhileEveryCrystalIsOnItsTarget) {
    for (bool bOnTarget : {false, true}) {
        SCOPED_TRACE(bOnTarget ? "both on target" : "B off target");
        PowerLevel level;
        auto& a = level.Add<PowerTransmitterMystic>("A", {2, 2}, Source({{1, 0}}));
        a.targetPos = {2, 2};
        auto& b = level.Add<PowerTransmitterMystic>("B", {6, 2}, Source({{1, 0}}));
        // One crystal off its target must silence both. A stands on its target in each round, yet
        // fromA stays dark when B is at (6, 2) with the target (6, 3).
        b.targetPos = bOnTarget ? Int2{6, 2} : Int2{6, 3};
        PowerMachine& fromA = level.Add("fromA", {3, 2}, Relay({{-1, 0}}));
        PowerMachine& fromB = level.Add("fromB", {7, 2}, Relay({{-1, 0}}));
        level.Start();

        // Each crystal needs to know the whole group, itself included, to judge whether all are in
        // place.
        EXPECT_EQ(a.mystics.size(), 2u);
        // The crystals are sources and stay powered either way; what changes is whether they pass
        // it on.
        EXPECT_TRUE(a.isPowered);
        EXPECT_TRUE(b.isPowered);
        EXPECT_EQ(fromA.isPowered, bOnTarget);
        EXPECT_EQ(fromB.isPowered, bOnTarget);
    }
}

// A worm segment with a node at (3, 3), its socket one cell ahead of its facing;
// relays on the right of it (4, 3) and above it (3, 4).
TEST(PowerWormPart, ConductsOnlyAsALinkedLiveUnfinishedSegmentAndItsSocketsTurn) {
    enum class Kind { Head, LooseBody, LinkedBody };
    struct Case {
        const char* name;
        Kind kind;
        Int2 facing;
        bool completed;
        bool destroyed;
        bool reachesRight;
        bool reachesUp;
    };
    const Case cases[] = {
        {"head facing right", Kind::Head, {1, 0}, false, false, true, false},
        {"head facing up", Kind::Head, {0, 1}, false, false, false, true},
        {"loose body", Kind::LooseBody, {1, 0}, false, false, false, false},
        {"linked body", Kind::LinkedBody, {1, 0}, false, false, true, false},
        {"completed head", Kind::Head, {1, 0}, true, false, false, false},
        {"destroyed head", Kind::Head, {1, 0}, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PowerLevel level;
        NodeLayout layout;
        layout.facing = c.facing;
        layout.sockets = {{-1, 0}};  // local +x points away from the facing
        PowerWormPart* part = nullptr;
        if (c.kind == Kind::Head) {
            part = &level.Add<PowerWormPart, Head>("part", {3, 3}, layout);
        } else {
            part = &level.Add<PowerWormPart, Body>("part", {3, 3}, layout);
        }
        if (c.kind == Kind::LinkedBody) {
            host::GameObject& headObject = level.scene.NewObject("head", &level.root.transform());
            Head& head = headObject.AddComponent<Head>();
            head.position = {2, 3};
            head.AddBody(*part->Worm());
        }
        part->Entity()->completed = c.completed;
        part->Entity()->destroyed = c.destroyed;
        PowerMachine& right = level.Add("right", {4, 3}, Relay({{-1, 0}}));
        PowerMachine& up = level.Add("up", {3, 4}, Relay({{0, -1}}));

        const TransmitterSet found = Expanded(*part, level.world);

        EXPECT_EQ(part->CanTransferPower(), c.reachesRight || c.reachesUp);
        EXPECT_EQ(found.Contains(&right), c.reachesRight);
        EXPECT_EQ(found.Contains(&up), c.reachesUp);
    }
}

}  // namespace
}  // namespace annelid::testing
