/*
 * Checks that lasers and bombs turn a change of power into commands that destroy the right
 * entities, and that undo and restart put the level back. The two table tests build a fresh level
 * for each case and run the commands as a plain batch, while the others use the fixture's level
 * and run whole steps, which undo can take back. GetCommands hands the commands over and the test
 * runs them, but a laser that loses power clears its beam within that call.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "destruction/destruction_fixture.h"

namespace annelid::testing {
namespace {

class LaserBombTest : public DestructionFixture {};

// The hits are the cells the beam passes through, empty ones included, while destroyed names only
// the crates that must go. The distance counts cells beyond the laser's own.
struct LaserCase {
    const char* name;
    int32_t range;
    std::vector<host::Int2> crates;
    std::vector<host::Int2> solid;
    std::vector<host::Int2> walls;
    std::vector<host::Int2> hits;
    std::vector<host::Int2> destroyed;
    float distance;
};

TEST_F(LaserBombTest, BeamDestroysEverythingDestructibleUpToItsRangeAndStopsAtTheFirstThingItCannot) {
    // The laser stands at {2, 2} facing right, so {3, 2} is its first cell. In the first case the
    // wall at {7, 2} ends the beam after four cells. In the second the solid block at {4, 2} ends
    // it after one, which spares the crate behind it at {5, 2}.
    const LaserCase cases[] = {
        {"two crates before a wall",
         20,
         {{4, 2}, {5, 2}},
         {},
         {{7, 2}},
         {{3, 2}, {4, 2}, {5, 2}, {6, 2}},
         {{4, 2}, {5, 2}},
         4.0f},
        {"a block it cannot destroy", 20, {{5, 2}}, {{4, 2}}, {{7, 2}}, {{3, 2}}, {}, 1.0f},
        {"terrain in the first cell", 20, {}, {}, {{3, 2}}, {}, {}, 0.0f},
        {"range ends the beam",
         2,
         {{3, 2}, {4, 2}, {5, 2}},
         {},
         {},
         {{3, 2}, {4, 2}},
         {{3, 2}, {4, 2}},
         2.0f},
    };
    for (const LaserCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayLevel level(RegisterDestructionComponents);
        level.Open(12, 6, c.walls);
        WorldEvents seen;
        level.world().AddListener(seen);
        std::vector<Machine*> crates;
        for (host::Int2 at : c.crates) {
            crates.push_back(&level.builder.AddBlock("crate", at));
            crates.back()->gameObject().AddComponent<EntityDestructible>();
        }
        for (host::Int2 at : c.solid)
            level.builder.AddBlock("solid", at).gameObject().AddComponent<EntityDestructible>().destructible =
                false;
        Machine& m = level.builder.AddWall("laser", {2, 2});
        m.direction = kRight;
        auto& laser = level.AddAction<ActionLaser>(m.gameObject());
        laser.range = c.range;
        level.StartLevel();

        DestructibleSet found;
        LaserCommand probe(level.world(), m, c.range, laser);
        EXPECT_EQ(Sorted(probe.ExtendDamage(found)), c.hits);
        EXPECT_EQ(laser.distance, c.distance);
        // The probe has already written the beam length. Without this reset the check after the
        // real shot could pass on that leftover value.
        laser.distance = 0.0f;

        CommandList shot = laser.GetCommands(true, false);
        ASSERT_EQ(shot.size(), 1u);
        RunBatch(std::move(shot));
        EXPECT_EQ(laser.distance, c.distance);
        for (Machine* crate : crates) {
            // A destroyed crate keeps its position, so that cell still serves to find it in the
            // expected list and to see that the grid holds nothing there.
            const bool hit =
                std::find(c.destroyed.begin(), c.destroyed.end(), crate->position) != c.destroyed.end();
            EXPECT_EQ(crate->destroyed, hit);
            EXPECT_EQ(level.world().position.Find(crate->position), hit ? nullptr : crate);
        }
        // A shot asks for one pause however many crates fall: the first case destroys two and
        // still expects 1.
        EXPECT_EQ(seen.delayedPower, c.destroyed.empty() ? 0 : 1);
    }
}

TEST_F(LaserBombTest, UnpoweredLaserGoesOutAtOnceAndUndoBringsTheBeamBack) {
    Open(10, 6);
    ActionLaser& laser = Laser({2, 2}, kRight);
    StartLevel();
    // A length that is not a whole number of cells shows that undo restores the saved value and
    // does not measure the beam again.
    laser.distance = 3.5f;
    CommandList off = laser.GetCommands(false, true);
    EXPECT_EQ(laser.distance, 0.0f) << "before any command runs";
    ASSERT_EQ(off.size(), 1u);
    RunStep(std::move(off));
    EXPECT_EQ(laser.distance, 0.0f);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(laser.distance, 3.5f);
}

TEST_F(LaserBombTest, UndoOfAShotRestoresTheBeamAndEveryDestroyedEntityIntact) {
    Open(10, 6);
    Machine& crate = Crate("crate", {4, 2});
    auto& listener = crate.gameObject().AddComponent<RecordingListener>();
    Crate("crate2", {5, 2});
    ActionLaser& laser = Laser({2, 2}, kRight);
    StartLevel();
    laser.distance = 1.5f;
    const std::string before = State();
    RunStep(laser.GetCommands(true, false));
    EXPECT_TRUE(crate.destroyed);
    // The beam starts beside column 2 and covers columns 3 to 8 of a room 10 wide, which makes six
    // cells.
    EXPECT_EQ(laser.distance, 6.0f) << "through both crates to the border";
    ASSERT_TRUE(Undo());
    EXPECT_EQ(State(), before);
    ASSERT_GE(listener.states.size(), 2u);
    // Only the last two notices matter here: destroyed by the shot, then whole again by the undo.
    EXPECT_EQ(std::vector<bool>(listener.states.end() - 2, listener.states.end()),
              (std::vector<bool>{true, false}));
    EXPECT_FALSE(listener.hits.back().has_value()) << "a whole entity has no hit cells";
}

TEST_F(LaserBombTest, RestartPutsBackTheStartingBeamAndTheDestroyedEntities) {
    Open(10, 6);
    Crate("crate", {4, 2});
    ActionLaser& laser = Laser({2, 2}, kRight);
    StartLevel();
    const std::string start = State();
    RunStep(laser.GetCommands(true, false));
    // A second step follows the shot, so the restart has to go back past more than the latest
    // change.
    RunStep(laser.GetCommands(false, true));
    Restart();
    EXPECT_EQ(State(), start);
}

struct BombCase {
    const char* name;
    int32_t range;
    std::vector<host::Int2> crates;
    std::vector<host::Int2> destroyed;
    bool bombDestroyed;
};

TEST_F(LaserBombTest, BlastDestroysWhatIsDestructibleInTheSquareAroundTheBomb) {
    // The bomb stands at {5, 5} and its range counts on each axis separately. With range 2, {7, 7}
    // is 2 away on both axes and goes, while {8, 5} is 3 away on one and stays.
    const BombCase cases[] = {
        {"range 1", 1, {{6, 6}, {7, 5}}, {{6, 6}}, true},
        {"range 0: only the bomb's own cell", 0, {{6, 5}, {5, 6}}, {}, true},
        {"range 2 reaches the corners", 2, {{7, 7}, {3, 3}, {8, 5}}, {{7, 7}, {3, 3}}, true},
        {"the largest range covers the grid", INT32_MAX, {{1, 1}, {10, 10}}, {{1, 1}, {10, 10}}, true},
    };
    for (const BombCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayLevel level(RegisterDestructionComponents);
        level.Open(12, 12);
        std::vector<Machine*> crates;
        for (host::Int2 at : c.crates) {
            crates.push_back(&level.builder.AddBlock("crate", at));
            crates.back()->gameObject().AddComponent<EntityDestructible>();
        }
        Machine& m = level.builder.AddWall("bomb", {5, 5});
        m.gameObject().AddComponent<EntityDestructible>();
        auto& bomb = level.AddAction<ActionBomb>(m.gameObject());
        // For INT32_MAX the sum 5 + range does not fit in 32 bits, so the blast's bounds cannot
        // come from plain int32_t addition.
        bomb.range = c.range;
        level.StartLevel();
        // Losing power sets off nothing; the blast comes from gaining it.
        EXPECT_TRUE(bomb.GetCommands(false, true).empty());
        CommandList blast = bomb.GetCommands(true, false);
        ASSERT_EQ(blast.size(), 1u);
        RunBatch(std::move(blast));
        for (Machine* crate : crates) {
            const bool hit =
                std::find(c.destroyed.begin(), c.destroyed.end(), crate->position) != c.destroyed.end();
            EXPECT_EQ(crate->destroyed, hit);
        }
        EXPECT_EQ(m.destroyed, c.bombDestroyed);
        EXPECT_EQ(level.world().position.Find({5, 5}), nullptr);
    }
}

TEST_F(LaserBombTest, LaserWithoutAFacingHitsNothing) {
    Open(10, 6);
    // A zero facing would keep each step on the laser's own cell. The largest range and the
    // destructible component make a beam that lingers there show up, as a very long walk or a
    // destroyed laser.
    ActionLaser& laser = Laser({2, 2}, {0, 0}, INT32_MAX);
    laser.gameObject().AddComponent<EntityDestructible>();
    StartLevel();
    RunStep(laser.GetCommands(true, false));
    EXPECT_FALSE(laser.entity->destroyed);
    EXPECT_EQ(laser.distance, 0.0f);
}

TEST_F(LaserBombTest, EmptyBlastMakesNoDestructionNoPauseAndUndoesAsNothing) {
    Open(10, 10);
    Crate("far", {9, 9});
    // The crate lies far outside range 1 and the bomb itself is not destructible, so the blast
    // finds no target.
    ActionBomb& bomb = Bomb({3, 3}, 1, false);
    StartLevel();
    const std::string before = State();
    CommandList blast = bomb.GetCommands(true, false);
    // The raw pointer is taken before the list is moved away and read after the step, so it relies
    // on the step's history keeping the command alive.
    auto* destroyer = dynamic_cast<BombCommand*>(blast[0].get());
    ASSERT_NE(destroyer, nullptr);
    RunStep(std::move(blast));
    EXPECT_TRUE(destroyer->commands.empty());
    EXPECT_EQ(events.delayedPower, 0);
    EXPECT_EQ(State(), before);
    // The empty blast still counts as a step, so undo succeeds although it has nothing to put
    // back.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(State(), before);
}

}  // namespace
}  // namespace annelid::testing
