#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "power/laser_transmission.h"
#include "power/power_worm_part.h"
#include "power/wireless_transmission.h"
#include "power/wireless_transmissions.h"
#include "power_fixture.h"
#include "world/head.h"

namespace annelid::testing {
namespace {

using host::Int2;

// A node on a one-cell entity whose source is its own cell, hit by beams from any side.
PowerMachine& Target(PowerLevel& level, std::string name, Int2 at, bool transparent,
                     std::vector<Int2> source = {{0, 0}}) {
    NodeLayout layout;
    layout.transparent = transparent;
    layout.source = std::move(source);
    return level.Add(std::move(name), at, layout);
}

// Turns nodes into object names, so a failed comparison prints something readable instead of
// addresses.
std::vector<std::string> Names(const std::vector<PowerTransmitter*>& nodes) {
    std::vector<std::string> names;
    for (PowerTransmitter* node : nodes)
        names.push_back(node->gameObject().Name());
    return names;
}

// The laser sits at (2, 2) on a 30 x 6 level: open floor up to x = 28.
TEST(LaserTransmission, BeamsPassFreeCellsAndTransparentEntitiesAndStopAtTheRest) {
    struct Case {
        const char* name;
        int32_t limit;
        std::vector<Int2> directions;
        std::function<void(PowerLevel&)> build;
        std::vector<int32_t> lastTargets;
        std::vector<std::string> reached;
    };
    const Case cases[] = {
        {"terrain stops the beam",
         20,
         {{1, 0}},
         [](PowerLevel& l) {
             l.SetTerrain({6, 2});
         },
         {4},
         {}},
        {"a transparent node is reached and passed",
         20,
         {{1, 0}},
         [](PowerLevel& l) {
             Target(l, "glass", {4, 2}, true);
             l.SetTerrain({6, 2});
         },
         {4},
         {"glass"}},
        {"the last transparent entity when nothing stops the beam",
         20,
         {{1, 0}},
         [](PowerLevel& l) {
             Target(l, "glass", {4, 2}, true);
         },
         {2},
         {"glass"}},
        {"an opaque block stops it",
         20,
         {{1, 0}},
         [](PowerLevel& l) {
             l.AddBlock("block", {4, 2});
         },
         {2},
         {}},
        {"an opaque node whose source is not the hit cell",
         20,
         {{1, 0}},
         [](PowerLevel& l) {
             Target(l, "side", {4, 2}, false, {{0, 1}});
         },
         {2},
         {}},
        {"an opaque node stops it after being reached",
         20,
         {{1, 0}},
         [](PowerLevel& l) {
             Target(l, "near", {4, 2}, false);
             Target(l, "far", {6, 2}, false);
         },
         {2},
         {"near"}},
        {"limit 3 tests distances 1 and 2 only",
         3,
         {{1, 0}},
         [](PowerLevel& l) {
             Target(l, "far", {5, 2}, false);
         },
         {0},
         {}},
        {"limit 1 tests nothing",
         1,
         {{1, 0}},
         [](PowerLevel& l) {
             Target(l, "near", {3, 2}, false);
         },
         {0},
         {}},
        {"a long step skips cells",
         20,
         {{2, 0}},
         [](PowerLevel& l) {
             l.AddBlock("skipped", {3, 2});
             Target(l, "hit", {6, 2}, false);
         },
         {2},
         {"hit"}},
        {"beams advance together, nearest hits first",
         20,
         {{1, 0}, {0, 1}},
         [](PowerLevel& l) {
             Target(l, "right", {5, 2}, false);
             Target(l, "up", {2, 4}, false);
         },
         {3, 2},
         {"up", "right"}},
        {"no directions",
         20,
         {},
         [](PowerLevel& l) {
             Target(l, "near", {3, 2}, false);
         },
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PowerLevel level(30, 6);
        PowerMachine& node = level.Add("laser", {2, 2});
        auto& laser = node.gameObject().AddComponent<LaserTransmission>();
        laser.laserLimit = c.limit;
        laser.directions = c.directions;
        c.build(level);

        EXPECT_EQ(Names(laser.GetNeigh(level.world)), c.reached);
        EXPECT_EQ(laser.lastTargets, c.lastTargets);

        // The same beam from a source, where a propagation tests what it meets from the filed records.
        PowerLevel network(30, 6);
        NodeLayout source;
        source.isSource = true;
        PowerMachine& fed = network.Add("laser", {2, 2}, source);
        auto& beam = fed.gameObject().AddComponent<LaserTransmission>();
        beam.laserLimit = c.limit;
        beam.directions = c.directions;
        c.build(network);
        network.Start();
        std::vector<std::string> reached = Names(network.manager.LastReached().Items());
        ASSERT_FALSE(reached.empty());
        reached.erase(reached.begin());
        EXPECT_EQ(reached, c.reached);
        EXPECT_EQ(beam.lastTargets, c.lastTargets);
    }
}

// Two beams along the same line from (4, 4) down to a node at (4, 2).
TEST(LaserTransmission, ANodeHitByTwoBeamsIsListedTwiceButExpandedOnce) {
    PowerLevel level;
    PowerMachine& node = level.Add("laser", {4, 4});
    auto& laser = node.gameObject().AddComponent<LaserTransmission>();
    laser.directions = {{0, -1}, {0, -1}};
    PowerMachine& target = Target(level, "target", {4, 2}, false);

    EXPECT_EQ(laser.GetNeigh(level.world), (std::vector<PowerTransmitter*>{&target, &target}));
    EXPECT_EQ(Expanded(node, level.world).Items(), std::vector<PowerTransmitter*>{&target});
}

// A source at (2, 2) whose sockets face nothing, beaming right at a relay at (5, 2).
TEST(LaserTransmission, ANodeWithOnlyALaserReachesTheBeamsTargetsAndAnUnreachedLaserKeepsItsLastWalk) {
    PowerLevel level;
    PowerMachine& source = level.Add("source", {2, 2}, Source({{0, 1}}));
    auto& laser = source.gameObject().AddComponent<LaserTransmission>();
    laser.directions = {{1, 0}};
    PowerMachine& target = Target(level, "target", {5, 2}, false);
    level.Start();

    EXPECT_TRUE(target.isPowered);
    EXPECT_EQ(Expanded(source, level.world).Items(), std::vector<PowerTransmitter*>{&target});

    source.isSource = false;
    level.manager.sources.clear();
    laser.lastTargets = {7};
    level.manager.UpdateSignals(true);
    EXPECT_FALSE(target.isPowered);
    EXPECT_EQ(laser.lastTargets, std::vector<int32_t>{7});
}

TEST(LaserTransmission, AttachesToTheNodeWhicheverIsAddedFirst) {
    PowerLevel level;
    host::GameObject& object = level.scene.NewObject("object", &level.root.transform());
    object.AddComponent<Machine>();
    // This one exists before the node, so the node has to pick it up when it is added; the
    // wireless one below comes later and has to find the node. Both must be linked in both
    // directions, in the order they were added.
    auto& before = object.AddComponent<LaserTransmission>();
    auto& node = object.AddComponent<PowerMachine>();
    auto& after = object.AddComponent<WirelessTransmission>();

    EXPECT_EQ(node.transmissions, (std::vector<TransmissionMethod*>{&before, &after}));
    EXPECT_EQ(before.transmitter, &node);
    EXPECT_EQ(after.transmitter, &node);
}

// Authored values far outside what a level needs must not overflow.
TEST(LaserTransmission, AStepPastTheGridRangeStopsTheBeam) {
    PowerLevel level;
    PowerMachine& node = level.Add("laser", {2, 2});
    auto& laser = node.gameObject().AddComponent<LaserTransmission>();
    // The first step along x still fits into 32 bits, but two steps of 1073741824 make 2147483648,
    // one more than INT32_MAX. The beam must end at step 1, which also keeps the huge limit from
    // being counted through.
    laser.directions = {{1 << 30, 0}, {0, INT32_MIN}};
    laser.laserLimit = INT32_MAX;

    EXPECT_TRUE(laser.GetNeigh(level.world).empty());
    EXPECT_EQ(laser.lastTargets, (std::vector<int32_t>{1, 1}));
}

class Wireless : public ::testing::Test {
protected:
    WirelessTransmission& Link(std::string name, Int2 at, int32_t distance) {
        PowerMachine& node = level.Add(std::move(name), at);
        auto& link = node.gameObject().AddComponent<WirelessTransmission>();
        link.distance = distance;
        // The list grows with each call and is set anew, so earlier links can see the latest one
        // as well.
        list.push_back(&link);
        WirelessTransmissions::Set(list);
        return link;
    }
    // Looks for this one partner and ignores others, so links left over from earlier cases do not
    // disturb a check.
    static bool Reaches(WirelessTransmission& from, WirelessTransmission& to) {
        const auto found = from.GetWirelesNeigh();
        return std::find(found.begin(), found.end(), to.transmitter) != found.end();
    }

    PowerLevel level{40, 40};
    std::vector<WirelessTransmission*> list;
};

// Each case on its own stretch of the level: A at (x, 10), B at an offset from it.
TEST_F(Wireless, ReachesWithinItsOwnDistanceSoLinksMayReachOneWay) {
    struct Case {
        int32_t aDistance;
        Int2 bOffset;
        int32_t bDistance;
        bool aReachesB;
        bool bReachesA;
    };
    // A partner is reached when the horizontal and vertical distances added together are less than
    // the link's own distance. The offset (2, 1) makes 3, which a distance of 3 misses and 4
    // covers. The last row uses the extreme values: the smallest reaches nothing, and the largest
    // must not overflow.
    const Case cases[] = {{3, {1, 1}, 3, true, true},
                          {3, {2, 1}, 3, false, false},
                          {4, {2, 1}, 3, true, false},
                          {1, {0, 1}, 3, false, true},
                          {INT32_MIN, {0, 1}, INT32_MAX, false, true}};
    int32_t x = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "distances " << c.aDistance << " and " << c.bDistance
                                          << ", offset " << c.bOffset.x << "," << c.bOffset.y);
        WirelessTransmission& a = Link("A", {x, 10}, c.aDistance);
        WirelessTransmission& b = Link("B", Int2{x, 10} + c.bOffset, c.bDistance);
        EXPECT_EQ(Reaches(a, b), c.aReachesB);
        EXPECT_EQ(Reaches(b, a), c.bReachesA);
        EXPECT_FALSE(Reaches(a, a));
        // Moves the next pair 9 cells to the right; the fifth and last stands at x = 38, still
        // inside the level of 40.
        x += 9;
    }
}

TEST_F(Wireless, SkipsPartnersThatCannotCarryPowerAndFollowsTheListOrder) {
    WirelessTransmission& a = Link("A", {10, 10}, 5);
    WirelessTransmission& far = Link("far", {13, 10}, 1);
    WirelessTransmission& broken = Link("broken", {11, 10}, 1);
    WirelessTransmission& nearer = Link("nearer", {10, 11}, 1);
    // Destroyed after linking, so it stays in the list and has to be skipped during the search.
    broken.Entity()->destroyed = true;
    host::GameObject& bodyObject = level.scene.NewObject("loose", &level.root.transform());
    // A body without a head cannot transfer power. It stands next to A, well within its distance
    // of 5, so range is not the reason it is missing from the result.
    Body& body = bodyObject.AddComponent<Body>();
    body.position = {9, 10};
    bodyObject.AddComponent<PowerWormPart>();
    auto& looseLink = bodyObject.AddComponent<WirelessTransmission>();
    list.push_back(&looseLink);
    WirelessTransmissions::Set(list);

    // The partner called far is 3 cells away and nearer is 1, yet far comes first because it was
    // linked first.
    EXPECT_EQ(a.GetWirelesNeigh(), (std::vector<PowerTransmitter*>{far.transmitter, nearer.transmitter}));
}

// Inside an evaluation a long list answers from a cell index; it must find what the plain scan finds.
TEST_F(Wireless, TheIndexedSearchFindsWhatTheScanFinds) {
    uint32_t seed = 7;
    const auto next = [&seed](uint32_t bound) {
        // A fixed seed gives the same layout in each run. Unsigned arithmetic wraps by definition,
        // and the shift drops the low bits, which repeat quickly in such a generator.
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % bound;
    };
    for (int i = 0; i < 80; ++i) {
        Link("link" + std::to_string(i),
             {static_cast<int32_t>(1 + next(38)), static_cast<int32_t>(1 + next(38))},
             static_cast<int32_t>(next(14)));
    }
    for (WirelessTransmission* link : list) {
        // Taken before the scope opens, so this is the plain scan; the same call inside the scope
        // may use the index. The order is compared as well as the content.
        const auto scanned = link->GetWirelesNeigh();
        WirelessTransmissions::IndexScope scope;
        EXPECT_EQ(link->GetWirelesNeigh(), scanned) << link->gameObject().Name();
    }
}

// Source (2, 2) -> wireless A (3, 2) ~> wireless B (5, 2) -> relay (6, 2)
TEST(WirelessNetwork, CarriesPowerAcrossTheGapOneWay) {
    for (bool bReachesBack : {false, true}) {
        SCOPED_TRACE(bReachesBack ? "both ways" : "one way");
        PowerLevel fresh{20, 6};
        std::vector<WirelessTransmission*> links;
        fresh.Add("source", {2, 2}, Source({{1, 0}}));
        PowerMachine& a = fresh.Add("A", {3, 2}, Relay({{-1, 0}}));
        PowerMachine& b = fresh.Add("B", {5, 2}, Relay({{1, 0}}));
        PowerMachine& out = fresh.Add("out", {6, 2}, Relay({{-1, 0}}));
        auto& aLink = a.gameObject().AddComponent<WirelessTransmission>();
        aLink.distance = 3;
        auto& bLink = b.gameObject().AddComponent<WirelessTransmission>();
        // A and B are 2 cells apart, and a link reaches cells nearer than its distance. So 3
        // covers the gap and 2 does not.
        bLink.distance = bReachesBack ? 3 : 2;
        WirelessTransmissions::Set({&aLink, &bLink});
        fresh.Start();
        EXPECT_TRUE(out.isPowered);

        // Feed B instead: A is reached only when B's own distance covers the gap.
        fresh.manager.sources.clear();
        // Stands above B with its socket pointing down at it. B gets a second socket at (0, 1) to
        // face the new source.
        PowerMachine& feedB = fresh.Add("feedB", {5, 3}, Source({{0, -1}}));
        b.sockets = MakeCells({{1, 0}, {0, 1}});
        // The level has already started, so the new source is entered into the manager's lists by
        // hand.
        fresh.manager.sources.push_back(&feedB);
        fresh.manager.transmitters.Add(&feedB);
        fresh.manager.UpdateSignals(true);
        EXPECT_TRUE(b.isPowered);
        EXPECT_EQ(a.isPowered, bReachesBack);
    }
}

// Levels played side by side on other threads each keep their own links.
TEST_F(Wireless, ListBelongsToTheThreadThatSetIt) {
    Link("A", {3, 3}, 2);
    Link("B", {5, 3}, 2);
    PowerLevel other{10, 10};
    auto& own = other.Add("C", {2, 2}).gameObject().AddComponent<WirelessTransmission>();
    // A size neither list can have, so a value that was never written would fail the checks below.
    size_t seenOnThread = 99;
    size_t keptOnThread = 99;
    std::thread([&] {
        seenOnThread = WirelessTransmissions::List().size();
        WirelessTransmissions::Set({&own});
        // The thread is joined in the same statement, so both sizes are written before they are
        // read.
        keptOnThread = WirelessTransmissions::List().size();
    }).join();
    EXPECT_EQ(seenOnThread, 0u);
    EXPECT_EQ(keptOnThread, 1u);
    // The other thread has set a list of one link meanwhile; this thread must still see its own
    // two.
    EXPECT_EQ(WirelessTransmissions::List(), list);
}

}  // namespace
}  // namespace annelid::testing
