#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "host/core/random.h"
#include "host/core/registry.h"
#include "movement/register_movement_components.h"
#include "support/drawn_level.h"
#include "world/worm.h"

namespace annelid::testing {
namespace {

struct DrawnCase {
    std::vector<std::string_view> rows;
    DrawnTraits traits = {};
};

const std::vector<DrawnCase> kLevels = {
    {{"##################", "##1o1>. . o . . ##", "##. . [][]. [M. ##", "##. o . . XX[M. ##",
      "##2o2>. . []. . ##", "##################"}},
    {{"################", "##1o1>. o . . ##", "##. . []. . . ##", "##. 2o2o2>. . ##", "##. . [T. XW. ##",
      "################"},
     {.shovable = "1", .transparent = "T", .walls = "W"}},
    {{"##############", "##1>. o . o ##", "##. [M[M. . ##", "##. o . []. ##", "##2<2o. . [N##",
      "##. . . . [N##", "##############"},
     {.shovable = "2"}},
};

constexpr int kActions = 100000;

std::string Name(const Entity* e) {
    return e ? e->gameObject().Name() : "-";
}

// Everything the rules may change, as text, plus every authored field of every
// registered component under the root as the registry encodes it.
struct WorldState {
    std::vector<std::string> lines;
    std::vector<host::FieldValue> fields;
    bool operator==(const WorldState&) const = default;
};

// Snapshots compare line by line, so the order of the entity list counts as state too.
WorldState Capture(const DrawnLevel& level) {
    WorldState state;
    const World& world = level.builder.world();
    for (const Entity* e : world.entities) {
        std::ostringstream line;
        line << Name(e) << " at " << e->position.x << "," << e->position.y << " facing " << e->direction.x
             << "," << e->direction.y << " cells";
        for (host::Int2 c : e->Cells())
            line << " " << c.x << "," << c.y;
        line << " flags " << e->globalDir << e->destroyed << e->completed << e->transparent << " active "
             << e->gameObject().ActiveSelf();
        if (const auto* w = dynamic_cast<const Worm*>(e)) {
            line << " parent " << Name(w->parent) << " child " << Name(w->child) << " first "
                 << Name(w->_first) << " id " << w->id << " inUse " << w->inUse;
        }
        state.lines.push_back(line.str());
    }
    world.position.ForEach([&](host::Int2 cell, const Entity* e) {
        state.lines.push_back("cell " + std::to_string(cell.x) + "," + std::to_string(cell.y) + " " +
                              Name(e));
    });
    const host::ComponentRegistry& registry = host::ComponentRegistry::Global();
    level.builder.Root().VisitSubtree(true, [&](const host::GameObject& object) {
        for (const auto& component : object.Components()) {
            const host::ComponentType* type = registry.Find(typeid(*component));
            // Types the registry does not know are passed over, so their fields go unchecked.
            if (!type)
                continue;
            for (const host::ComponentField& field : type->fields)
                state.fields.push_back(field.encode(*component));
        }
        return true;
    });
    return state;
}

std::string FirstDifference(const WorldState& expected, const WorldState& actual) {
    for (size_t i = 0; i < std::max(expected.lines.size(), actual.lines.size()); ++i) {
        const std::string a = i < expected.lines.size() ? expected.lines[i] : "(none)";
        const std::string b = i < actual.lines.size() ? actual.lines[i] : "(none)";
        if (a != b)
            return "expected '" + a + "' but got '" + b + "'";
    }
    return "an authored field differs";
}

// Empty when the cell table holds exactly the cells of every registered entity.
std::string TableProblem(const World& world) {
    // First each cell an entity covers must lead back to that entity; then equal counts rule out
    // leftovers. Two entities on one cell fail the first check, as the table gives only one of
    // them.
    size_t expected = 0;
    for (const Entity* e : world.entities) {
        // A completed entity is expected to hold no cells in the table, whatever its own cell list
        // says.
        if (e->completed)
            continue;
        for (host::Int2 c : e->Cells()) {
            ++expected;
            const Entity* found = world.position.Find(e->position + c);
            if (found != e) {
                return Name(e) + " is not in the table at " + std::to_string((e->position + c).x) + "," +
                       std::to_string((e->position + c).y) + " (found " + Name(found) + ")";
            }
        }
    }
    if (world.position.Count() != expected)
        return "the table holds stray entries";
    return {};
}

uint64_t SeedFromEnvironment() {
    const char* text = std::getenv("ANNELID_PROPERTY_SEED");
    // Base 0 takes decimal as well as 0x input, so the default, which is printed as 24301, can be
    // passed back in that form. Text that is no number gives 0.
    return text ? std::strtoull(text, nullptr, 0) : 0x5EEDu;
}

TEST(RandomPlay, TableStaysTrueAndUndoOrRestartGivesBackTheStart) {
    RegisterMovementComponents(host::ComponentRegistry::Global());
    const uint64_t seed = SeedFromEnvironment();
    SCOPED_TRACE("seed " + std::to_string(seed) +
                 " (rerun with ANNELID_PROPERTY_SEED=" + std::to_string(seed) + ")");
    host::Random random(seed);
    const host::Int2 directions[] = {kRight, kLeft, kUp, kDown};

    for (size_t l = 0; l < kLevels.size(); ++l) {
        host::Scene scene;
        DrawnLevel level(scene, kLevels[l].rows, kLevels[l].traits);
        const WorldState start = Capture(level);
        std::string recent;
        int moved = 0;
        const int actions = kActions / static_cast<int>(kLevels.size()) + (l == 0 ? kActions % 3 : 0);
        for (int n = 0; n < actions; ++n) {
            const int roll = random.Range(0, 100);
            bool compare = false;
            if (roll < 70) {
                const int d = random.Range(0, 4);
                moved += level.play.Move(directions[d]);
                recent += "RLUD"[d];
            } else if (roll < 85) {
                level.play.Undo();
                recent += 'z';
            } else if (roll < 96) {
                level.play.SwitchWorm();
                recent += 's';
            } else if (roll < 98) {
                level.play.Restart();
                recent += 'r';
                compare = true;
            } else {
                while (level.play.Undo()) {
                }
                recent += 'Z';
                compare = true;
            }
            if (recent.size() > 40)
                recent.erase(0, recent.size() - 40);

            const std::string problem = TableProblem(level.builder.world());
            ASSERT_TRUE(problem.empty())
                << "level " << l << ", action " << n << " (recent: " << recent << "): " << problem << "\n"
                << level.Board();
            if (compare) {
                const WorldState now = Capture(level);
                ASSERT_TRUE(now == start) << "level " << l << ", action " << n << " (recent: " << recent
                                          << "): " << FirstDifference(start, now) << "\n"
                                          << level.Board();
            }
        }
        EXPECT_GT(moved, actions / 4) << "level " << l << " hardly moves; the fixture is too tight";
    }
}

}  // namespace
}  // namespace annelid::testing
