#include "solver/state_key.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "power/power_counter.h"
#include "solver/turn_resolver.h"
#include "support/level_fixture.h"
#include "world/entity.h"
#include "world/worm.h"

namespace annelid::testing {
namespace {

// Each call builds a new resolver, so nothing from one script can reach the key of another.
StateKey KeyAfter(const LevelFixture& fixture, const std::string& moves) {
    TurnResolver resolver(fixture.level(), fixture.registry());
    resolver.PlayScripted(Moves(moves));
    return resolver.Key();
}

TEST(StateKey, IsTheSameForOnePositionReachedTwoWays) {
    const LevelFixture fixture(LevelFixture::Data("room.json"));
    EXPECT_EQ(KeyAfter(fixture, "RUR"), KeyAfter(fixture, "URR"));
    // A turn that was taken back must leave no trace, so undo history may not enter the key.
    EXPECT_EQ(KeyAfter(fixture, ""), KeyAfter(fixture, "RZ"));
    // The same letters in another order can end elsewhere. Without this check, a key that never
    // changed would pass the two above.
    EXPECT_NE(KeyAfter(fixture, "RU"), KeyAfter(fixture, "UR"));
}

struct FieldChange {
    std::string name;
    std::filesystem::path level;
    std::function<void(LevelManager&)> change;
};

void PrintTo(const FieldChange& c, std::ostream* os) {
    *os << c.name;
}

// Returns the first body without a parent, meaning one that is not attached to a chain. Throwing
// when there is none makes a wrongly chosen level fail with a clear message.
Body& LooseBody(LevelManager& level) {
    for (Entity* entity : level.world->entities) {
        auto* body = dynamic_cast<Body*>(entity);
        if (body && !body->parent)
            return *body;
    }
    throw std::runtime_error("the level has no loose body");
}

// Skips machines that occupy no cells, since the block cases need one with a shape to move or
// replace.
Machine& Block(LevelManager& level) {
    for (Machine* machine : level.machines) {
        if (!machine->Cells().empty())
            return *machine;
    }
    throw std::runtime_error("the level has no block");
}

class OneFieldApart : public ::testing::TestWithParam<FieldChange> {};

// Each case changes one thing the rules read and nothing else.
TEST_P(OneFieldApart, GivesADifferentKey) {
    const LevelFixture fixture(GetParam().level);
    TurnResolver resolver(fixture.level(), fixture.registry());
    const StateKey before = resolver.Key();
    // Edits the state directly, with no turn played, so the second key has to be computed from the
    // level as it now stands.
    GetParam().change(resolver.level().manager());
    EXPECT_NE(resolver.Key(), before);
}

// A level must contain what its cases change: the worm cases reach for heads[1], and the counter
// case uses the counter it looks up without a null check.
const std::filesystem::path kTwoWorms = LevelFixture::Shipped("zone0/07-shove.json");
const std::filesystem::path kBlock = LevelFixture::Shipped("zone0/02-push-aside.json");
const std::filesystem::path kLooseBody = LevelFixture::Shipped("zone0/03-pick-up.json");
const std::filesystem::path kCounter = LevelFixture::Data("counter-wait.json");

INSTANTIATE_TEST_SUITE_P(
    Fields, OneFieldApart,
    ::testing::Values(
        FieldChange{"segment_cell", kTwoWorms,
                    [](LevelManager& l) {
                        l.heads[0]->position = l.heads[0]->position + host::Int2{0, 1};
                    }},
        FieldChange{"segment_facing", kTwoWorms,
                    [](LevelManager& l) { l.heads[0]->direction = -l.heads[0]->direction; }},
        FieldChange{"completed", kTwoWorms, [](LevelManager& l) { l.heads[1]->completed = true; }},
        FieldChange{"destroyed", kTwoWorms, [](LevelManager& l) { l.heads[0]->destroyed = true; }},
        FieldChange{"chain_order", kTwoWorms,
                    [](LevelManager& l) { l.heads[1]->GetLastBody().RemoveParent(); }},
        FieldChange{"left_the_grid", kTwoWorms,
                    [](LevelManager& l) { l.world->RemoveEntityPos(*l.heads[1]); }},
        FieldChange{"block_anchor", kBlock,
                    [](LevelManager& l) {
                        Block(l).position = Block(l).position + host::Int2{1, 0};
                    }},
        FieldChange{"block_cells", kBlock,
                    [](LevelManager& l) {
                        // Works only while the level's block has some other shape; replacing its
                        // cells with equal ones would leave the key unchanged.
                        Block(l).cells = MakeCells({{0, 0}, {1, 0}});
                    }},
        FieldChange{"loose_body_cell", kLooseBody,
                    [](LevelManager& l) {
                        LooseBody(l).position = LooseBody(l).position + host::Int2{0, 1};
                    }},
        FieldChange{"counter_count", kCounter, [](LevelManager& l) {
                        // Raises the count alone and runs no power evaluation, so the key must
                        // read the counter itself and not just what it lights.
                        l.worldObject->GetComponentInChildren<PowerCounter>()->currentCount += 1;
                    }}));

}  // namespace
}  // namespace annelid::testing
