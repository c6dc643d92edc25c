#include "solver/compact_level.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "solver/solver.h"
#include "support/level_fixture.h"
#include "world/worm.h"

namespace annelid::testing {
namespace {

// Directory iteration has no fixed order, so the list is sorted to keep the test order the same
// from run to run.
std::vector<std::filesystem::path> ShippedLevels() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(LevelFixture::Shipped("").parent_path()))
        if (entry.path().extension() == ".json")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::filesystem::path> CompactLevels() {
    std::vector<std::filesystem::path> files;
    // Every shipped level: one built on a rule the compact turn does not
    // play fails here until it is taught that rule.
    for (const std::filesystem::path& file : ShippedLevels())
        files.push_back(file);
    files.push_back(LevelFixture::Data("shove-yard.json"));
    files.push_back(LevelFixture::Data("open-room.json"));
    files.push_back(LevelFixture::Data("machine-yard.json"));
    files.push_back(LevelFixture::Data("piston-shove.json"));
    files.push_back(LevelFixture::Data("counter-yard.json"));
    return files;
}

// Gives -1 for null as well as for an entity outside the list, so callers must tell those two
// apart themselves.
int32_t IndexOf(std::span<const Entity* const> entities, const Entity* e) {
    const auto it = std::find(entities.begin(), entities.end(), e);
    return it == entities.end() ? -1 : static_cast<int32_t>(it - entities.begin());
}

// Field by field: every entity's cell, facing, flags and links, and every cell
// of the table, as the real level has them.
::testing::AssertionResult SamePosition(TurnResolver& real, const CompactLevel& compact,
                                        const CompactState& state) {
    // Both sides hold the level's own entities in the same order, so k is the same entity in each.
    // Pieces grown in play come after these in state.entities.
    const std::span<const Entity* const> entities = real.keys().Entities();
    for (size_t k = 0; k < entities.size(); ++k) {
        const Entity& e = *entities[k];
        const CompactEntity& c = state.entities[k];
        const std::string name = "'" + e.gameObject().Name() + "' ";
        if (e.position != c.position)
            return ::testing::AssertionFailure()
                   << name << "stands at " << e.position.x << "," << e.position.y << ", compact at "
                   << c.position.x << "," << c.position.y;
        if (!e.globalDir && e.direction != c.direction)
            return ::testing::AssertionFailure() << name << "faces " << e.direction.x << "," << e.direction.y
                                                 << ", compact " << c.direction.x << "," << c.direction.y;
        if (e.completed != c.completed)
            return ::testing::AssertionFailure()
                   << name << "completed " << e.completed << ", compact " << c.completed;
        if (e.destroyed != c.destroyed)
            return ::testing::AssertionFailure()
                   << name << "destroyed " << e.destroyed << ", compact " << c.destroyed;
        const auto cells = e.Cells();
        // The compact cells of the entities lie in one array, and cellAt and cellCount cut out
        // this entity's share. With both ends given, std::equal also fails on a different count.
        if (!std::equal(cells.begin(), cells.end(), state.cells.begin() + c.cellAt,
                        state.cells.begin() + c.cellAt + c.cellCount))
            return ::testing::AssertionFailure() << name << "covers other cells";
        if (const auto* worm = dynamic_cast<const Worm*>(&e)) {
            // A grown body is told by being one, as a piece in the table below.
            const auto link = [&](const Worm* other) {
                // Here -1 means no link, and the list size means some grown body. With 10
                // entities, a link to a grown body reads 10, and compactLink brings 10, 11 or 12
                // down to the same 10.
                const int32_t index = IndexOf(entities, other);
                return other && index < 0 ? static_cast<int32_t>(entities.size()) : index;
            };
            const auto compactLink = [&](int16_t other) {
                return std::min(static_cast<int32_t>(other), static_cast<int32_t>(entities.size()));
            };
            if (link(worm->parent) != compactLink(c.parent) || link(worm->child) != compactLink(c.child))
                return ::testing::AssertionFailure() << name << "is linked differently";
        }
    }
    const World& world = *real.level().manager().world;
    // The table check below does not tell pieces apart, so their number is compared on its own.
    // With 12 compact entities over 10 listed ones, 2 pieces must exist.
    if (world.spawnedEntities.size() != state.entities.size() - entities.size())
        return ::testing::AssertionFailure() << world.spawnedEntities.size() << " pieces made, compact "
                                             << state.entities.size() - entities.size();
    for (int32_t y = 0; y < world.height; ++y) {
        for (int32_t x = 0; x < world.width; ++x) {
            const Entity* found = world.position.Find(host::Int2(x, y));
            int32_t occupant = IndexOf(entities, found);
            // A piece is told by being one: which piece is which, the key below tells.
            if (found && occupant < 0)
                occupant = static_cast<int32_t>(entities.size());
            // The compact table stores the index plus one, with 0 for an empty cell. With 10
            // entities, 0 gives -1 for empty, 4 gives entity 3, and 13 gives 12, which is capped
            // to 10 for a piece.
            const int32_t compactOccupant =
                std::min(static_cast<int32_t>(state.occupant[static_cast<size_t>(x + y * world.width)]) - 1,
                         static_cast<int32_t>(entities.size()));
            if (occupant != compactOccupant)
                return ::testing::AssertionFailure() << "cell " << x << "," << y << " holds entity "
                                                     << occupant << ", compact " << compactOccupant;
        }
    }
    if (real.Key() != compact.RealKey(state))
        return ::testing::AssertionFailure() << "the real keys differ";
    return ::testing::AssertionSuccess();
}

class CompactTurns : public ::testing::TestWithParam<std::filesystem::path> {};

// The search's key must tell positions apart exactly as the real key does:
// each of one is met with one of the other only.
class SameDistinctions {
public:
    ::testing::AssertionResult Meet(Fingerprint fingerprint, const StateKey& real) {
        const std::string compact = std::to_string(fingerprint.a) + ":" + std::to_string(fingerprint.b);
        // emplace keeps an existing entry, so a and b point to the partner met first. If compact
        // key K was met with R1 and now comes with R2, a still holds R1 and the check fails. The
        // second map catches the reverse, one real key under two compact ones.
        const auto [a, newCompact] = realOf_.emplace(compact, real);
        const auto [b, newReal] = compactOf_.emplace(real, compact);
        if (a->second != real || b->second != compact)
            return ::testing::AssertionFailure() << "two positions share one key but not the other";
        return ::testing::AssertionSuccess();
    }

private:
    std::unordered_map<StateKey, StateKey> realOf_;
    std::unordered_map<StateKey, StateKey> compactOf_;
};

// Random play from seeded starts, undo included: after every input the compact
// copy must be where the real level is, and answer the move the same way.
TEST_P(CompactTurns, PlayAsTheRealRules) {
    const LevelFixture fixture(GetParam());
    constexpr int kTurnsPerLevel = 12000;
    constexpr int kTurnsPerGame = 150;
    // Outlives the single games, so keys are compared across seeds as well.
    SameDistinctions keys;
    int played = 0;
    for (uint32_t seed = 1; played < kTurnsPerLevel; ++seed) {
        std::mt19937 random(seed);
        TurnResolver real(fixture.level(), fixture.registry());
        std::string why;
        const std::unique_ptr<CompactLevel> compact = CompactLevel::From(real, &why);
        ASSERT_TRUE(compact) << why;
        // The compact side's undo history: the last element is the current position, the first is
        // the start. It must grow and shrink in step with the real resolver's own history.
        std::vector<CompactState> line{compact->Start()};
        ASSERT_TRUE(SamePosition(real, *compact, line.back()));
        for (int turn = 0; turn < kTurnsPerGame && played < kTurnsPerLevel; ++turn, ++played) {
            // One input in eight is an undo, so play goes back and forth.
            if (random() % 8 == 0 && line.size() > 1) {
                ASSERT_TRUE(real.Undo());
                line.pop_back();
                ASSERT_TRUE(SamePosition(real, *compact, line.back())) << "after an undo, seed " << seed;
                continue;
            }
            const auto head = static_cast<int32_t>(random() % static_cast<uint32_t>(real.HeadCount()));
            ASSERT_EQ(real.HeadPlayable(head), compact->HeadPlayable(line.back(), head));
            if (!real.HeadPlayable(head))
                continue;
            const SolverMove move{head, SolverSteps()[random() % 4]};
            // The move is played on a copy. A turn that does not end in Moved drops it, and the
            // comparison below then shows that the real level has not changed either.
            CompactState next = line.back();
            const TurnOutcome expected = real.Play(move);
            ASSERT_EQ(compact->Play(next, move), expected) << "seed " << seed << ", turn " << turn;
            if (expected == TurnOutcome::Won)
                break;
            if (expected == TurnOutcome::Moved)
                line.push_back(next);
            ASSERT_TRUE(SamePosition(real, *compact, line.back())) << "seed " << seed << ", turn " << turn;
            ASSERT_TRUE(keys.Meet(compact->KeyFingerprint(line.back()), real.Key()))
                << "seed " << seed << ", turn " << turn;
        }
    }
}

// The search over the compact copy meets the same positions in the same order.
TEST_P(CompactTurns, SolveAsTheRealRules) {
    const LevelFixture fixture(GetParam());
    SolveOptions options;
    // Both searches get the same cap, so levels that are not solved within it can still be
    // compared by status and state count.
    options.maxStates = 20000;
    const SolveResult compact = Solve(fixture.level(), fixture.registry(), options);
    options.compactTurns = false;
    const SolveResult real = Solve(fixture.level(), fixture.registry(), options);
    // Guards the comparison: had the first search fallen back to the real rules, both results
    // would agree and prove nothing.
    EXPECT_TRUE(compact.compactTurns);
    EXPECT_FALSE(real.compactTurns);
    EXPECT_EQ(compact.status, real.status);
    EXPECT_EQ(compact.states, real.states);
    EXPECT_EQ(compact.moves, real.moves);
    EXPECT_EQ(compact.moveString, real.moveString);
}

INSTANTIATE_TEST_SUITE_P(Levels, CompactTurns, ::testing::ValuesIn(CompactLevels()), [](const auto& info) {
    // gtest allows just letters, digits and underscores in these names, so shove-yard becomes
    // shove_yard. Names must also be unique, so two levels in the list may not share a file stem.
    std::string name = info.param.stem().string();
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
});

// The compact fingerprint tells apart two positions that differ in any one field.
TEST(CompactLevel, KeyTellsEveryFieldApart) {
    const LevelFixture fixture(LevelFixture::Data("shove-yard.json"));
    TurnResolver real(fixture.level(), fixture.registry());
    const std::unique_ptr<CompactLevel> compact = CompactLevel::From(real);
    ASSERT_TRUE(compact);
    const CompactState& start = compact->Start();
    const Fingerprint key = compact->KeyFingerprint(start);
    // Each change touches one field of one entity, so a fingerprint that leaves that field out
    // gives the old key and fails under the field's name.
    const std::vector<std::pair<std::string, void (*)(CompactEntity&)>> changes = {
        {"cell x", [](CompactEntity& e) { e.position.x += 1; }},
        {"cell y", [](CompactEntity& e) { e.position.y -= 1; }},
        {"facing", [](CompactEntity& e) { e.direction = -e.direction; }},
        {"finished", [](CompactEntity& e) { e.completed = !e.completed; }},
        {"destroyed", [](CompactEntity& e) { e.destroyed = !e.destroyed; }},
        {"follows", [](CompactEntity& e) { e.parent = static_cast<int16_t>(e.parent + 1); }},
    };
    // The first worm's last segment: it faces, follows and can finish.
    size_t tail = 0;
    // Counts up to the entity named red2, which the level file must contain. The index also fits
    // the compact entities, as both lists share their order.
    while (real.keys().Entities()[tail]->gameObject().Name() != "red2")
        ++tail;
    for (const auto& [field, change] : changes) {
        CompactState changed = start;
        change(changed.entities[tail]);
        EXPECT_NE(compact->KeyFingerprint(changed), key) << field;
    }
    EXPECT_EQ(compact->KeyFingerprint(CompactState(start)), key);
}

// A level built on a rule the compact turn does not play goes to the real
// rules, and says why.
TEST(CompactLevel, LeavesEveryOtherLevelToTheRealRules) {
    for (const std::filesystem::path& file : {LevelFixture::Data("crystal-pair.json")}) {
        const LevelFixture fixture(file);
        TurnResolver real(fixture.level(), fixture.registry());
        std::string why;
        // A null result means refusal, and the reason must then be filled in, since the caller has
        // nothing else to report.
        EXPECT_FALSE(CompactLevel::From(real, &why)) << file;
        EXPECT_FALSE(why.empty()) << file;
    }
}

}  // namespace
}  // namespace annelid::testing
