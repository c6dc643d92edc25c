#include <gtest/gtest.h>

#include <vector>

#include "power/power_transmitter_pluggable.h"
#include "power_fixture.h"

namespace annelid::testing {
namespace {

using host::Int2;

// The first three fields are inputs, the last two the values expected after Reset. The count
// starts at 3 in each case.
struct ResetCase {
    bool isSource;
    bool isInverted;
    bool force;
    bool connected;
    int timesExecuted;
};

TEST(TransmitterReset, StartsEachEvaluationFromTheNodesOwnFlags) {
    // A plain source starts out connected. An inverted one starts unconnected, so that it is on
    // unless something feeds it. Only force clears the count; otherwise 3 stays 3.
    const ResetCase cases[] = {
        {false, false, false, false, 3}, {false, true, false, false, 3}, {true, false, false, true, 3},
        {true, true, false, false, 3},   {false, false, true, false, 0}, {true, false, true, true, 0},
    };
    for (const ResetCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "source " << c.isSource << " inverted " << c.isInverted << " force " << c.force);
        PowerLevel level;
        NodeLayout layout;
        layout.isSource = c.isSource;
        layout.isInverted = c.isInverted;
        PowerMachine& node = level.Add("node", {2, 2}, layout);
        PowerLog log;
        node.AddListener(log);
        node.isPowered = true;
        node.timesExecuted = 3;

        node.Reset(c.force);

        EXPECT_EQ(node.connected, c.connected);
        EXPECT_EQ(node.timesExecuted, c.timesExecuted);
        // The old state moves to lastPower, and isPowered falls to false even for a plain source
        // until Power runs. Listeners hear that drop.
        EXPECT_TRUE(node.lastPower);
        EXPECT_FALSE(node.isPowered);
        EXPECT_EQ(log.states, std::vector<bool>{false});
    }
}

TEST(TransmitterPower, PoweredStateIsConnectedUnlessInverted) {
    struct Case {
        bool connected;
        bool isInverted;
        bool powered;
    };
    // The result is connected != isInverted, so a node that is both connected and inverted is off.
    for (const Case& c : {Case{false, false, false}, Case{true, false, true}, Case{true, true, false},
                          Case{false, true, true}}) {
        SCOPED_TRACE(::testing::Message() << "connected " << c.connected << " inverted " << c.isInverted);
        PowerLevel level;
        PowerMachine& node = level.Add("node", {2, 2});
        PowerLog log;
        node.AddListener(log);
        node.isInverted = c.isInverted;
        node.connected = c.connected;

        node.Power();

        EXPECT_EQ(node.isPowered, c.powered);
        EXPECT_EQ(node.timesExecuted, 1);
        EXPECT_TRUE(node.Executed());
        EXPECT_EQ(log.states, std::vector<bool>{c.powered});
    }
}

TEST(TransmitterConnection, ANeighbourIsConnectedByATrueOutputAndNeverCleared) {
    struct Case {
        bool fromConnected;
        bool fromInverted;
        bool neighbourBefore;
        bool neighbourAfter;
    };
    // What is passed on is the output, connected != isInverted, and it can only raise the
    // neighbour's flag. In the last case the output is false, yet the neighbour stays connected,
    // so one feeder that is off cannot undo another that is on.
    for (const Case& c :
         {Case{true, false, false, true}, Case{false, false, false, false}, Case{true, true, false, false},
          Case{false, true, false, true}, Case{false, false, true, true}, Case{true, true, true, true}}) {
        SCOPED_TRACE(::testing::Message() << "from " << c.fromConnected << "/" << c.fromInverted << " before "
                                          << c.neighbourBefore);
        PowerLevel level;
        PowerMachine& from = level.Add("from", {2, 2});
        PowerMachine& to = level.Add("to", {3, 2});
        from.connected = c.fromConnected;
        from.isInverted = c.fromInverted;
        to.connected = c.neighbourBefore;

        from.UpdateConnectedState(to);

        EXPECT_EQ(to.connected, c.neighbourAfter);
    }
}

struct MatchCase {
    const char* name;
    NodeLayout a;
    Int2 bAt;
    NodeLayout b;
    // The two directions have separate expectations because they can differ.
    bool aFindsB;
    bool bFindsA;
};

// A at (2, 2) with socket (1, 0) and source (0, 0) unless a case says otherwise.
std::vector<MatchCase> SocketCases() {
    NodeLayout a;
    a.sockets = {{1, 0}};
    NodeLayout b;
    b.sockets = {{-1, 0}};
    NodeLayout bWithoutSocket;
    NodeLayout aWithoutSocket;
    NodeLayout bTurned = b;
    bTurned.facing = Int2{1, 0};  // local +x now points to world -x
    bTurned.sockets = {{1, 0}};
    NodeLayout bTurnedAway = bTurned;
    bTurnedAway.sockets = {{-1, 0}};
    NodeLayout bLong;  // covers (3, 2) and (4, 2), anchored at (4, 2)
    bLong.cells = {{-1, 0}, {0, 0}};
    bLong.source = {{-1, 0}};
    bLong.sockets = {{-2, 0}};
    NodeLayout bSourceElsewhere = b;
    bSourceElsewhere.source = {{0, 1}};
    NodeLayout aUpward = a;
    aUpward.sockets = {{0, 1}};

    return {
        {"facing each other", a, {3, 2}, b, true, true},
        {"B without socket", a, {3, 2}, bWithoutSocket, false, false},
        {"A without socket", aWithoutSocket, {3, 2}, b, false, false},
        {"B turned toward A", a, {3, 2}, bTurned, true, true},
        {"B turned away", a, {3, 2}, bTurnedAway, false, false},
        {"B covers two cells", a, {4, 2}, bLong, true, true},
        {"B's source is not where A's socket points", a, {3, 2}, bSourceElsewhere, true, false},
        {"A's socket points past B", aUpward, {3, 2}, b, false, false},
    };
}

TEST(TransmitterSockets, NeighboursConnectOnlyWhenEachSocketMeetsTheOthersSource) {
    for (const MatchCase& c : SocketCases()) {
        SCOPED_TRACE(c.name);
        PowerLevel level;
        PowerMachine& nodeA = level.Add("A", {2, 2}, c.a);
        PowerMachine& nodeB = level.Add("B", c.bAt, c.b);

        EXPECT_EQ(Expanded(nodeA, level.world).Contains(&nodeB), c.aFindsB);
        EXPECT_EQ(Expanded(nodeB, level.world).Contains(&nodeA), c.bFindsA);
    }
}

// Inside a propagation the nodes are tested from their filed records: the same cases, the same answers.
TEST(TransmitterSockets, APropagationConnectsTheSameNeighboursAsTheWalk) {
    for (const MatchCase& c : SocketCases()) {
        for (bool fromA : {true, false}) {
            SCOPED_TRACE(::testing::Message() << c.name << (fromA ? ", from A" : ", from B"));
            PowerLevel level;
            NodeLayout a = c.a;
            NodeLayout b = c.b;
            (fromA ? a : b).isSource = true;
            PowerMachine& nodeA = level.Add("A", {2, 2}, a);
            PowerMachine& nodeB = level.Add("B", c.bAt, b);
            level.Start();

            EXPECT_EQ(level.manager.LastReached().Contains(fromA ? &nodeB : &nodeA),
                      fromA ? c.aFindsB : c.bFindsA);
        }
    }
}

TEST(TransmitterSockets, IgnoresCellsWithoutANodeAndNeighboursThatCannotCarryPower) {
    PowerLevel level;
    NodeLayout layout;
    layout.sockets = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    PowerMachine& node = level.Add("node", {2, 2}, layout);
    level.AddBlock("block", {3, 2});
    level.SetTerrain({1, 2});
    NodeLayout neighbour;
    neighbour.sockets = {{0, -1}};
    PowerMachine& broken = level.Add("broken", {2, 3}, neighbour);
    broken.Entity()->destroyed = true;

    EXPECT_TRUE(Expanded(node, level.world).Empty());

    broken.Entity()->destroyed = false;
    EXPECT_EQ(Expanded(node, level.world).Items(), std::vector<PowerTransmitter*>{&broken});

    node.Entity()->destroyed = true;
    EXPECT_FALSE(node.CanTransferPower());
    EXPECT_TRUE(Expanded(node, level.world).Empty());
}

TEST(TransmitterCommands, ActionsSeeTheInvertedStateButTheUninvertedPreviousState) {
    struct Case {
        bool isPowered;
        bool lastPower;
        bool isActionInverted;
        bool seenPowered;
    };
    // Actions get isPowered != isActionInverted, while lastPower goes through as it is. In the
    // third case the node went off, yet its actions see (true, true), so with inversion the pair
    // does not show whether the node changed.
    for (const Case& c : {Case{true, false, false, true}, Case{true, false, true, false},
                          Case{false, true, true, true}, Case{false, false, false, false}}) {
        SCOPED_TRACE(::testing::Message() << c.isPowered << c.lastPower << c.isActionInverted);
        PowerLevel level;
        PowerMachine& node = level.Add("node", {2, 2});
        RecordingAction first(2);
        RecordingAction second(1);
        node.AddAction(first);
        node.AddAction(second);
        node.isPowered = c.isPowered;
        node.lastPower = c.lastPower;
        node.isActionInverted = c.isActionInverted;

        EXPECT_TRUE(node.ContainsActions());
        EXPECT_EQ(node.GetCommands().size(), 3u);
        const std::vector<std::pair<bool, bool>> seen{{c.seenPowered, c.lastPower}};
        EXPECT_EQ(first.calls, seen);
        EXPECT_EQ(second.calls, seen);
    }
}

TEST(TransmitterCommands, SilentFromTheSecondReachAndOnADestroyedEntity) {
    struct Case {
        const char* name;
        int timesExecuted;
        bool destroyed;
        size_t commands;
    };
    // Counts of 0 and 1 both answer; silence begins at 2. The destroyed case uses 0 so that only
    // the entity's state can explain the missing command.
    for (const Case& c : {Case{"never reached", 0, false, 1}, Case{"reached once", 1, false, 1},
                          Case{"reached twice", 2, false, 0}, Case{"destroyed", 0, true, 0}}) {
        SCOPED_TRACE(c.name);
        PowerLevel level;
        NodeLayout layout;
        layout.isSource = true;
        PowerMachine& node = level.Add("node", {2, 2}, layout);
        RecordingAction action;
        node.AddAction(action);
        node.timesExecuted = c.timesExecuted;
        node.Entity()->destroyed = c.destroyed;

        EXPECT_EQ(node.GetCommands().size(), c.commands);
    }
}

TEST(TransmitterActions, AnActionAddedTwiceIsAskedOnce) {
    PowerLevel level;
    PowerMachine& node = level.Add("node", {2, 2});
    RecordingAction action;
    node.AddAction(action);
    node.AddAction(action);

    // A second entry for the same action would give two commands and ask it twice in one pass.
    EXPECT_EQ(node.GetCommands().size(), 1u);
    EXPECT_EQ(action.calls.size(), 1u);
}

}  // namespace
}  // namespace annelid::testing
