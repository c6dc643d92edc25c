#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "power/node_lookup.h"
#include "power/transmitter_set.h"
#include "power_fixture.h"

namespace annelid::testing {
namespace {

using host::Int2;

TEST(TransmitterSet, KeepsEachNodeOnceInFoundOrderPastTheScanLimit) {
    PowerLevel level(60, 4);
    std::vector<PowerTransmitter*> nodes;
    for (int32_t x = 1; x <= 40; ++x)
        nodes.push_back(&level.Add("n", {x, 1}));

    TransmitterSet set;
    for (PowerTransmitter* node : nodes)
        EXPECT_TRUE(set.Add(node));
    // Adding all forty again must be refused for early and late entries alike, whichever way the
    // set searches at that size.
    for (PowerTransmitter* node : nodes)
        EXPECT_FALSE(set.Add(node));
    EXPECT_EQ(set.Items(), nodes);

    // Clearing has to forget membership as well as the list; otherwise adding nodes[30] again
    // would be refused.
    set.Clear();
    EXPECT_TRUE(set.Empty());
    EXPECT_FALSE(set.Contains(nodes[30]));
    EXPECT_TRUE(set.Add(nodes[30]));
    EXPECT_TRUE(set.Contains(nodes[30]));
}

// source (2, 2) -> a relay covering (3, 2) and (3, 3), anchored at (3, 3).
TEST(NodeLookupDuringPropagation, FindsNodesByAnyCellWhereverTheyStandNow) {
    PowerLevel level;
    level.Add("source", {2, 2}, Source({{1, 0}, {1, -1}}));
    NodeLayout tall;
    tall.cells = {{0, -1}, {0, 0}};
    tall.source = {{0, -1}};
    tall.sockets = {{-1, -1}};
    PowerMachine& relay = level.Add("tall", {3, 3}, tall);
    level.Start();
    EXPECT_TRUE(relay.isPowered);

    // Moved one cell up, it no longer faces the source's socket at (3, 2) with its source cell.
    level.world.RemoveEntityPos(*relay.Entity());
    // The relay now covers (3, 3) and (3, 4), so the source's socket at (3, 2) finds nothing.
    relay.Entity()->position = {3, 4};
    level.world.SetEntityPos(*relay.Entity());
    level.manager.UpdateSignals(true);
    EXPECT_FALSE(relay.isPowered);
}

TEST(NodeLookupDuringPropagation, ANodeTheSimulationWasNeverToldOfIsStillReached) {
    PowerLevel level;
    level.Add("source", {2, 2}, Source({{1, 0}}));
    level.Start();
    // Added after Start, so the manager's list lacks it; it can be found through its cell.
    PowerMachine& stranger = level.Add("stranger", {3, 2}, Relay({{-1, 0}}));

    level.manager.UpdateSignals(true);

    EXPECT_FALSE(level.manager.transmitters.Contains(&stranger));
    EXPECT_TRUE(level.manager.LastReached().Contains(&stranger));
    EXPECT_TRUE(stranger.isPowered);
}

// A relay whose first expansion runs a whole propagation of its own first.
class NestingProbe : public PowerMachine {
public:
    PowerManager* manager = nullptr;
    size_t nestedReach = 0;

    void ExpandSignal(World& world, TransmitterSet& result) override {
        if (PowerManager* once = std::exchange(manager, nullptr))
            nestedReach = once->GetUpdatedSignals().Size();
        PowerMachine::ExpandSignal(world, result);
    }
};

// source (2, 2) -> nesting relay (3, 2) -> end (4, 2): the inner propagation files
// the nodes in memory of its own, so the outer one still finds the end by its index.
TEST(NodeLookupDuringPropagation, APropagationRunFromAnExpansionLeavesTheRunningOneItsIndex) {
    PowerLevel level;
    level.Add("source", {2, 2}, Source({{1, 0}}));
    auto& nesting = level.Add<NestingProbe>("nesting", {3, 2}, Relay());
    PowerMachine& end = level.Add("end", {4, 2}, Relay({{-1, 0}}));
    level.Start();
    nesting.manager = &level.manager;

    level.manager.UpdateSignals(true);
    EXPECT_EQ(nesting.nestedReach, 3u);
    EXPECT_TRUE(end.isPowered);

    level.world.RemoveEntityPos(*end.Entity());
    end.Entity()->position = {4, 3};
    level.world.SetEntityPos(*end.Entity());
    level.manager.UpdateSignals(true);
    EXPECT_FALSE(end.isPowered);
}

TEST(NodeLookup, FindsTheFirstLiveNodeOnAnObject) {
    PowerLevel level;
    PowerMachine& first = level.Add("node", {2, 2});
    auto& second = first.gameObject().AddComponent<PowerMachine>();
    EXPECT_EQ(NodeOn(first.gameObject()), &first);

    // Destroys the first component but not its object, so the lookup must go past it to the
    // second.
    level.scene.Destroy(first);
    EXPECT_EQ(NodeOn(first.gameObject()), &second);
    EXPECT_EQ(NodeOn(level.AddBlock("block", {4, 4}).gameObject()), nullptr);
}

}  // namespace
}  // namespace annelid::testing
