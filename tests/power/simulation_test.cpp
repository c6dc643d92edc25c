#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "power/power_manager.h"
#include "power_fixture.h"
#include "world/world_listener.h"

namespace annelid::testing {
namespace {

using host::Int2;

std::vector<std::string> Names(const std::vector<PowerTransmitter*>& nodes) {
    std::vector<std::string> names;
    for (PowerTransmitter* node : nodes)
        names.push_back(node->gameObject().Name());
    return names;
}

// Sources far apart, so each expansion finds nothing and the log shows the stack order.
TEST(PowerSources, InvertedSourcesComeFirstAndEachGroupKeepsItsAuthoredOrder) {
    // Inverted sources are held in front, but the list is worked off from the back: with A
    // inverted it is held as A, B and expanded as B, A. A plain source thus gets to connect an
    // inverted one before that one's own turn comes.
    struct Case {
        std::vector<std::pair<std::string, bool>> authored;  // name, inverted
        std::vector<std::string> sources;
        std::vector<std::string> expanded;
    };
    const Case cases[] = {
        {{{"A", true}, {"B", false}}, {"A", "B"}, {"B", "A"}},
        {{{"B", false}, {"A", true}}, {"A", "B"}, {"B", "A"}},
        {{{"S1", false}, {"I1", true}, {"S2", false}, {"I2", true}, {"S3", false}},
         {"I1", "I2", "S1", "S2", "S3"},
         {"S3", "S2", "S1", "I2", "I1"}},
    };
    for (const Case& c : cases) {
        // Five sources three cells apart reach x = 14, which the default width of 12 would not
        // hold.
        PowerLevel level(20, 6);
        std::vector<std::string> log;
        int32_t x = 2;
        for (const auto& [name, inverted] : c.authored) {
            auto& probe = level.Add<ExpansionProbe>(name, {x, 2}, Source({}, inverted));
            probe.log = &log;
            x += 3;
        }
        // Setup evaluates the network once, so the probes need their log before this call.
        level.Start();
        EXPECT_EQ(Names(level.manager.sources), c.sources);
        EXPECT_EQ(log, c.expanded);

        log.clear();
        level.manager.UpdateSignals(true);
        EXPECT_EQ(log, c.expanded);
    }
}

// S (2, 2) -> I (3, 2) -> Y (4, 2).
TEST(PowerSources, AnInvertedSourceReachedBeforeItsTurnIsANotGate) {
    for (bool withFeed : {true, false}) {
        SCOPED_TRACE(withFeed ? "fed" : "alone");
        PowerLevel level;
        PowerMachine* feed = withFeed ? &level.Add("S", {2, 2}, Source({{1, 0}})) : nullptr;
        PowerMachine& gate = level.Add("I", {3, 2}, Source({{-1, 0}, {1, 0}}, true));
        PowerMachine& out = level.Add("Y", {4, 2}, Relay({{-1, 0}}));
        level.Start();

        if (feed) {
            EXPECT_TRUE(feed->isPowered);
        }
        EXPECT_EQ(gate.connected, withFeed);
        EXPECT_EQ(gate.isPowered, !withFeed);
        EXPECT_EQ(out.isPowered, !withFeed);
        EXPECT_EQ(level.manager.LastReached().Contains(&out), !withFeed);
    }
}

// source (2, 2) -> X (3, 2) -> Y (4, 2)
class Chain : public ::testing::Test {
protected:
    // The nodes are created in level, so level must stay declared before them. The actions are
    // added in the body because xAction is constructed only after the references are bound.
    Chain()
        : source(level.Add("source", {2, 2}, Source({{1, 0}}))),
          x(level.Add("X", {3, 2}, Relay())),
          y(level.Add("Y", {4, 2}, Relay({{-1, 0}}))) {
        x.AddAction(xAction);
        level.Start();
    }

    PowerLevel level;
    PowerMachine& source;
    PowerMachine& x;
    PowerMachine& y;
    RecordingAction xAction;
};

TEST_F(Chain, EveryNodeOfAChainIsReachedAndPowered) {
    // X has sockets toward both neighbours, yet a node already reached is not run again in the
    // same evaluation, so each count ends at 1.
    level.manager.UpdateSignals(true);
    EXPECT_EQ(Names(level.manager.LastReached().Items()), (std::vector<std::string>{"source", "X", "Y"}));
    for (PowerMachine* node : {&source, &x, &y}) {
        EXPECT_TRUE(node->isPowered) << node->gameObject().Name();
        EXPECT_EQ(node->timesExecuted, 1) << node->gameObject().Name();
    }
}

TEST_F(Chain, ANodeReachedTwiceInOneMoveIsSilentTheSecondTime) {
    const auto first = level.manager.UpdateSignals(true);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].Count(), 1u);
    EXPECT_EQ(x.timesExecuted, 1);

    // With false the count goes on from 1 to 2. A node past its first reach gives no commands, and
    // without commands there is no batch.
    EXPECT_TRUE(level.manager.UpdateSignals(false).empty());
    EXPECT_EQ(x.timesExecuted, 2);

    // The next move starts counting again.
    EXPECT_EQ(level.manager.UpdateSignals(true).size(), 1u);
    EXPECT_EQ(x.timesExecuted, 1);
}

TEST_F(Chain, ANodeNoLongerReachedKeepsBeingAskedForTheUnpoweredState) {
    level.manager.UpdateSignals(true);
    source.Entity()->destroyed = true;
    xAction.calls.clear();

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(level.manager.UpdateSignals(false).size(), 1u);

    // The first pass still sees the powered state left by the evaluation before it, (false, true);
    // after that the previous state is false too. X is not reached, so its count stays at 1 and
    // the silence after a second reach does not set in.
    EXPECT_EQ(xAction.calls,
              (std::vector<std::pair<bool, bool>>{{false, true}, {false, false}, {false, false}}));
    EXPECT_EQ(x.timesExecuted, 1);
}

TEST_F(Chain, AStateOnlyEvaluationKeepsTheMovesCountsAndAsksNoAction) {
    level.manager.UpdateSignals(true);
    level.manager.UpdateSignals(false);
    PowerMachine& loose = level.Add("loose", {8, 5}, Relay());
    level.manager.OnEntityAdded(*loose.Entity());
    xAction.calls.clear();

    // The counts of x and y stand at 2 here, and the true does not restart them, so they go to 3.
    // No neighbour reaches loose, which stays at 0.
    level.manager.UpdateSignalSate(true);

    EXPECT_EQ(x.timesExecuted, 3);
    EXPECT_EQ(y.timesExecuted, 3);
    EXPECT_EQ(loose.timesExecuted, 0);
    EXPECT_TRUE(xAction.calls.empty());
    EXPECT_TRUE(x.isPowered);
}

TEST(PowerBatches, OneBatchPerPriorityWithCommandsInAscendingOrder) {
    PowerLevel level(20, 6);
    std::vector<std::string> ran;
    RecordingAction a(1, "a", &ran);
    RecordingAction b(2, "b", &ran);
    RecordingAction c(1, "c", &ran);
    RecordingAction silent(0, "silent", &ran);
    NodeLayout high;
    high.priority = 2;
    NodeLayout low;
    NodeLayout middle;
    middle.priority = 1;
    level.Add("b", {2, 2}, high).AddAction(b);
    level.Add("a", {4, 2}, low).AddAction(a);
    level.Add("silent", {6, 2}, middle).AddAction(silent);
    level.Add("c", {8, 2}, low).AddAction(c);
    level.Start();

    std::vector<CommandBatch> batches = level.manager.UpdateSignals(true);

    // The silent action's priority still has its group but yields no commands: three groups, two
    // batches.
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(level.manager.powered_actions.size(), 3u);
    for (CommandBatch& batch : batches)
        batch.Execute();
    // Priority 0 runs first, with a before c as they were added. The node b was added before both
    // but has priority 2, and its two commands append the tag twice.
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "c", "b", "b"}));
}

TEST(PowerBatches, ANegativePriorityRunsWithPriorityZero) {
    PowerLevel level;
    RecordingAction action;
    NodeLayout layout;
    layout.priority = -3;
    level.Add("odd", {2, 2}, layout).AddAction(action);
    level.Start();

    EXPECT_EQ(level.manager.powered_actions.size(), 1u);
    EXPECT_EQ(level.manager.UpdateSignals(true).size(), 1u);
}

TEST(PowerWithoutSources, NothingIsExpandedAndEveryNodeStaysUnpowered) {
    PowerLevel level;
    std::vector<std::string> log;
    auto& relay = level.Add<ExpansionProbe>("relay", {2, 2}, Relay());
    relay.log = &log;
    NodeLayout inverted = Relay();
    inverted.isInverted = true;
    auto& notGate = level.Add<ExpansionProbe>("not", {3, 2}, inverted);
    notGate.log = &log;
    RecordingAction action;
    relay.AddAction(action);
    level.Start();

    EXPECT_TRUE(level.manager.GetUpdatedSignals().Empty());
    EXPECT_EQ(level.manager.UpdateSignals(true).size(), 1u);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(relay.isPowered);
    // Inversion takes effect only on a node that is reached, so an inverted relay without a signal
    // stays off.
    EXPECT_FALSE(notGate.isPowered);
    // The single call comes from UpdateSignals; neither Start nor GetUpdatedSignals asks the
    // actions.
    EXPECT_EQ(action.calls, (std::vector<std::pair<bool, bool>>{{false, false}}));
}

// source (2, 2) -> spawned (3, 2)
TEST(PowerSpawned, ASpawnedNodeIsPoweredButNeverASourceAndItsActionsAreNeverAsked) {
    PowerLevel level;
    level.Add("source", {2, 2}, Source({{1, 0}}));
    level.Start();
    PowerMachine& spawned = level.Add("spawned", {3, 2}, Source({{-1, 0}, {1, 0}}, true));
    RecordingAction action;
    spawned.AddAction(action);
    // The manager hears of the node through the world and adds it to its transmitters. Its list of
    // sources stays as Setup built it, although this node is flagged as a source.
    level.world.AddSpawnedEntity(*spawned.Entity());

    level.manager.UpdateSignals(true);
    EXPECT_TRUE(level.manager.transmitters.Contains(&spawned));
    EXPECT_EQ(level.manager.sources.size(), 1u);
    EXPECT_TRUE(spawned.connected);
    EXPECT_FALSE(spawned.isPowered);  // inverted, and reached like any relay
    EXPECT_EQ(spawned.timesExecuted, 1);
    EXPECT_TRUE(action.calls.empty());

    level.world.RemoveSpawnedEntity(*spawned.Entity());
    // Set by hand as a marker: an evaluation that still included the node would reset it to false.
    spawned.isPowered = true;
    level.manager.UpdateSignals(true);
    EXPECT_FALSE(level.manager.transmitters.Contains(&spawned));
    EXPECT_TRUE(spawned.isPowered);
    EXPECT_EQ(spawned.timesExecuted, 1);
}

TEST(PowerSetup, CollectsNestedNodesInHierarchyOrderAndRegistersTheLines) {
    PowerLevel level;
    PowerMachine& first = level.Add("first", {2, 2}, Relay());
    host::GameObject& group = level.scene.NewObject("group", &level.root.transform());
    // The line occupies no cells and is found by its source offsets: (4, 4) + (1, 0) gives (5, 4),
    // the cell looked up below.
    NodeLayout lineLayout;
    lineLayout.cells = {};
    lineLayout.source = {{0, 0}, {1, 0}};
    PowerLine& line = level.Add<PowerLine, Entity>("line", {4, 4}, lineLayout);
    // The group was created between first and last, so a walk in hierarchy order must list the
    // line in the middle.
    line.gameObject().transform().SetParent(&group.transform());
    PowerMachine& last = level.Add("last", {6, 2}, Relay());
    level.Start();

    EXPECT_EQ(level.manager.transmitters.Items(), (std::vector<PowerTransmitter*>{&first, &line, &last}));
    EXPECT_EQ(level.manager.powerLines, std::vector<PowerLine*>{&line});
    PowerLine* found = nullptr;
    EXPECT_TRUE(level.world.GetPowerLine({5, 4}, found));
    EXPECT_EQ(found, &line);
}

TEST(PowerSetup, ClearForgetsTheLevelAndStopsListeningToItsWorld) {
    PowerLevel level;
    level.Add("source", {2, 2}, Source());
    level.Start();
    const auto listens = [&] {
        const auto& l = level.world.listeners;
        return std::find(l.begin(), l.end(), static_cast<IWorldListener*>(&level.manager)) != l.end();
    };
    EXPECT_TRUE(listens());

    level.manager.Clear();

    EXPECT_FALSE(listens());
    EXPECT_TRUE(level.manager.transmitters.Empty());
    EXPECT_TRUE(level.manager.sources.empty());
    EXPECT_TRUE(level.manager.UpdateSignals(true).empty());
    // The same call that registers a spawned node in a running level must leave a cleared manager
    // empty.
    PowerMachine& later = level.Add("later", {5, 2});
    level.world.AddSpawnedEntity(*later.Entity());
    EXPECT_TRUE(level.manager.transmitters.Empty());
}

}  // namespace
}  // namespace annelid::testing
