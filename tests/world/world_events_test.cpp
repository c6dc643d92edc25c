#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world/world.h"
#include "world_fixture.h"

namespace annelid::testing {
namespace {

// Borrows the log by pointer, so several recorders can interleave their lines in one vector. That
// vector must outlive them.
class Recorder : public IWorldListener {
public:
    explicit Recorder(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(&log) {}
    void OnEntityAdded(Entity& e) override { log_->push_back(name_ + " added " + e.gameObject().Name()); }
    void OnEntityRemoved(Entity& e) override { log_->push_back(name_ + " removed " + e.gameObject().Name()); }
    void OnPowerUpdate(bool addDelay) override {
        log_->push_back(name_ + (addDelay ? " power delay" : " power"));
    }
    void OnEndTouch() override { log_->push_back(name_ + " end"); }

private:
    std::string name_;
    std::vector<std::string>* log_;
};

// Leaves the world when it hears the first power update.
class LeavingListener : public Recorder {
public:
    LeavingListener(World& world, std::vector<std::string>& log) : Recorder("leaver", log), world_(&world) {}
    void OnPowerUpdate(bool addDelay) override {
        Recorder::OnPowerUpdate(addDelay);
        // This changes the listener list while the world is still working through it, which is the
        // situation the test needs.
        world_->RemoveListener(*this);
    }

private:
    World* world_;
};

class WorldEvents : public ::testing::Test, public SceneFixture {
protected:
    WorldEvents() { world.SetTerrainDimensions(6, 6); }
    World world;
    std::vector<std::string> log;
};

TEST_F(WorldEvents, ListenersAreToldInTheOrderTheyJoinedAndOnlyOnce) {
    Recorder a("a", log), b("b", log);
    world.AddListener(a);
    world.AddListener(b);
    // Joining again must neither add a second entry nor move "a" behind "b".
    world.AddListener(a);
    world.UpdatePower(false);
    world.UpdatePower(true);
    world.EndTouch();
    world.RemoveListener(a);
    // Only "b" hears this one, so a single removal is enough even after the double join.
    world.EndTouch();
    EXPECT_EQ(log, (std::vector<std::string>{"a power", "b power", "a power delay", "b power delay", "a end",
                                             "b end", "b end"}));
}

TEST_F(WorldEvents, AListenerLeavingWhileToldDoesNotMakeOthersMissTheEvent) {
    LeavingListener leaver(world, log);
    Recorder after("after", log);
    world.AddListener(leaver);
    world.AddListener(after);
    world.UpdatePower(false);
    world.UpdatePower(false);
    // "after" hears the first update too. A loop that erased by index and stepped on would have
    // skipped it, since it moves into the leaver's slot.
    EXPECT_EQ(log, (std::vector<std::string>{"leaver power", "after power", "after power"}));
}

TEST_F(WorldEvents, SpawnedEntityIsAnnouncedButNotPutIntoTheCellTable) {
    Recorder r("r", log);
    world.AddListener(r);
    Entity& spawned = Make<Entity>("piece", {2, 2});
    world.AddSpawnedEntity(spawned);
    Entity* occupant = nullptr;
    EXPECT_EQ(world.CheckPosition({2, 2}, occupant), PositionState::Free);
    EXPECT_EQ(world.spawnedEntities, std::vector<Entity*>{&spawned});
    EXPECT_EQ(log, std::vector<std::string>{"r added piece"});

    // The cell is filled by hand here, so that the removal below has an entry to clear. Spawning
    // alone left the table untouched.
    world.SetEntityPos(spawned);
    world.RemoveSpawnedEntity(spawned);
    EXPECT_EQ(world.CheckPosition({2, 2}, occupant), PositionState::Free);
    EXPECT_TRUE(world.spawnedEntities.empty());
    EXPECT_EQ(log.back(), "r removed piece");
}

TEST_F(WorldEvents, ClearingSpawnedEntitiesRemovesAndDestroysEachOne) {
    Recorder r("r", log);
    world.AddListener(r);
    std::vector<host::Ref<Entity>> spawned;
    for (int i = 0; i < 3; ++i) {
        // The entities stand on (1, 1), (2, 1) and (3, 1). With distinct cells, a final count of
        // zero means that none was missed.
        Entity& e = Make<Entity>("s" + std::to_string(i), {1 + i, 1});
        world.AddSpawnedEntity(e);
        world.SetEntityPos(e);
        spawned.emplace_back(&e);
    }
    // Drops the three "added" lines, leaving the log for the removals.
    log.clear();
    world.ClearSpawnedEntities();
    EXPECT_EQ(log, (std::vector<std::string>{"r removed s0", "r removed s1", "r removed s2"}));
    EXPECT_TRUE(world.spawnedEntities.empty());
    EXPECT_EQ(world.position.Count(), 0u);

    // The references are read after a scene step; nothing is claimed about them before it.
    scene.Step(0.0);
    for (const auto& e : spawned)
        EXPECT_FALSE(e.Alive());
}

}  // namespace
}  // namespace annelid::testing
