#include "progression/world_graph.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "host/core/registry.h"
#include "host/core/scene.h"
#include "progression/level_slot.h"
#include "progression/register_progression_components.h"
#include "support/temp_folder.h"

namespace annelid::testing {
namespace {

using nlohmann::json;

// A hook that holds a link to a slot, as the achievement listeners do.
class SlotProbe : public host::Component {
public:
    LevelSlot* slot = nullptr;
    // Registers the link under the name "slot", which is how the "fields" of a hook in the world
    // file address it.
    static void Describe(host::ComponentFields<SlotProbe>& f) { f.Field("slot", &SlotProbe::slot); }
};

// Five slots over the five zones: 1 opens 2 and 3, which together open 4, which opens 5.
json ValidWorld() {
    // Slot 4 writes its parents as [3, 2], but they are read back as [2, 3]. The written list has
    // to match the childs that name the slot, and its order does not count.
    return json::parse(R"({
      "format": "annelid-world/1",
      "slots": [
        {"ID": 1, "levelNumber": 1, "zone": 0, "levelPrefab": "zone0/a.json", "is_first": true, "childs": [2, 3]},
        {"ID": 2, "levelNumber": 2, "zone": 1, "levelPrefab": "b.json", "childs": [4]},
        {"ID": 3, "levelNumber": 3, "zone": 2, "levelPrefab": "c.json", "childs": [4]},
        {"ID": 4, "levelNumber": 4, "zone": 3, "levelPrefab": "d.json", "mustUnlockAll": true, "childs": [5],
         "parents": [3, 2]},
        {"ID": 5, "levelNumber": -1, "zone": 4, "levelPrefab": "e.json", "endSection": true,
         "info": {"complete": false, "unlocked": false},
         "hooks": [{"type": "SlotProbe", "fields": {"slot": {"$slot": 4}}}]}
      ]
    })");
}

class WorldGraphFiles : public ::testing::Test {
protected:
    WorldGraphFiles() {
        std::filesystem::create_directories(levels_.path() / "zone0");
        // Empty objects are enough, since parsing a world needs these files to exist and not to
        // hold a playable level. The names must match the levelPrefab values in ValidWorld.
        for (const char* name : {"zone0/a.json", "b.json", "c.json", "d.json", "e.json"})
            levels_.Write(name, "{}");
    }

    std::optional<WorldGraph> Parse(const std::string& text, host::LoadErrors& errors) const {
        return ParseWorldGraph(text, "world.json", levels_.path(), errors);
    }

    TempFolder levels_;
};

TEST_F(WorldGraphFiles, ValidWorldMirrorsParentsAndKeepsTheAuthoredValues) {
    host::LoadErrors errors;
    std::optional<WorldGraph> graph = Parse(ValidWorld().dump(), errors);
    ASSERT_TRUE(graph) << errors.ToString();

    ASSERT_EQ(graph->slots.size(), 5u);
    EXPECT_EQ(graph->zones, (std::vector<int32_t>{0, 1, 2, 3, 4}))
        << "every biome unless the file says otherwise";
    EXPECT_EQ(graph->First()->ID, 1);
    EXPECT_EQ(graph->Find(4)->parents, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(graph->Find(2)->parents, (std::vector<int32_t>{1}));
    EXPECT_TRUE(graph->Find(1)->parents.empty());
    EXPECT_EQ(graph->Find(1)->info, (LevelSlotInfo{false, true})) << "the first slot starts open";
    EXPECT_EQ(graph->Find(2)->info, (LevelSlotInfo{false, false}));
    EXPECT_TRUE(graph->Find(4)->mustUnlockAll);
    EXPECT_TRUE(graph->Find(5)->endSection);
    EXPECT_EQ(graph->Find(5)->levelNumber, -1);
    EXPECT_EQ(graph->Find(1)->levelPrefab, "zone0/a.json");
}

TEST_F(WorldGraphFiles, TemplateBuildsLinkedSlotsWithTheirHooks) {
    host::LoadErrors errors;
    std::optional<WorldGraph> graph = Parse(ValidWorld().dump(), errors);
    ASSERT_TRUE(graph) << errors.ToString();
    host::ComponentRegistry registry;
    RegisterProgressionComponents(registry);
    registry.Add<SlotProbe>("SlotProbe");
    host::Scene scene(&registry);

    const host::ObjectTemplate world = WorldTemplate(*graph);
    ASSERT_EQ(scene.CheckTemplate(world), "");
    scene.Instantiate(world);

    std::vector<LevelSlot*> slots = scene.FindAll<LevelSlot>();
    ASSERT_EQ(slots.size(), 5u);
    LevelSlot& four = *slots[3];
    EXPECT_EQ(four.ID, 4);
    EXPECT_EQ(four.parents, (std::vector<LevelSlot*>{slots[1], slots[2]}));
    EXPECT_EQ(four.childs, (std::vector<LevelSlot*>{slots[4]}));
    EXPECT_EQ(slots[4]->gameObject().GetComponent<SlotProbe>()->slot, &four);
    EXPECT_NE(slots[0]->info, slots[1]->info) << "every slot owns its info";

    slots[1]->MarkComplete(true);
    EXPECT_FALSE(four.info->unlocked);
    slots[2]->MarkComplete(true);
    EXPECT_TRUE(four.info->unlocked);
}

struct BrokenWorld {
    const char* name;
    std::function<void(json&)> edit;
    const char* error;
};

void PrintTo(const BrokenWorld& world, std::ostream* out) {
    *out << world.name;
}

// Returns a reference into the document, so an edit through it changes the world itself. The
// lookup goes by the ID the slot has before the row changes it.
json& Slot(json& world, int32_t id) {
    for (json& slot : world["slots"]) {
        if (slot["ID"] == id)
            return slot;
    }
    // A mistyped ID in a row stops the test here instead of leaving the world unbroken.
    throw std::out_of_range("no slot " + std::to_string(id));
}

// WithParamInterface adds the parameter without a second ::testing::Test base, which the fixture
// already brings.
class WorldGraphErrors : public WorldGraphFiles, public ::testing::WithParamInterface<BrokenWorld> {};

TEST_P(WorldGraphErrors, NameTheFileTheSlotAndTheFault) {
    json world = ValidWorld();
    GetParam().edit(world);
    host::LoadErrors errors;
    EXPECT_FALSE(Parse(world.dump(), errors));
    EXPECT_NE(errors.ToString().find(GetParam().error), std::string::npos) << errors.ToString();
    EXPECT_EQ(errors.ToString().rfind("world.json: ", 0), 0u) << errors.ToString();
}

// Messages give the slot's position in the list, counted from 0, and then its ID: the second slot
// is "slot 1 (ID 2)".
INSTANTIATE_TEST_SUITE_P(
    Table, WorldGraphErrors,
    ::testing::Values(
        BrokenWorld{"WrongFormat", [](json& w) { w["format"] = "annelid-world/0"; }, "\"format\" must be"},
        BrokenWorld{"NoSlots", [](json& w) { w["slots"] = json::array(); },
                    "\"slots\" must be a non-empty list"},
        BrokenWorld{"MisspeltKey", [](json& w) { Slot(w, 2)["child"] = json::array(); },
                    "slot 1 (ID 2): unknown key \"child\""},
        BrokenWorld{"DuplicateId", [](json& w) { Slot(w, 3)["ID"] = 2; }, "ID 2 is used by an earlier slot"},
        BrokenWorld{"ReservedId", [](json& w) { Slot(w, 5)["ID"] = -2147483648LL; }, "reserved"},
        BrokenWorld{"IdNotAnInteger", [](json& w) { Slot(w, 5)["ID"] = "five"; },
                    "\"ID\" must be an integer"},
        BrokenWorld{"IdOutOfRange", [](json& w) { Slot(w, 5)["ID"] = 4294967296LL; }, "32-bit range"},
        BrokenWorld{"NoFirst", [](json& w) { Slot(w, 1).erase("is_first"); }, "found 0"},
        BrokenWorld{"TwoFirsts", [](json& w) { Slot(w, 2)["is_first"] = true; }, "found 2"},
        BrokenWorld{"ZoneOutOfRange", [](json& w) { Slot(w, 3)["zone"] = 5; }, "zone 5 is outside 0 to 4"},
        BrokenWorld{"MissingLevelFile", [](json& w) { Slot(w, 3)["levelPrefab"] = "zone0/gone.json"; },
                    "level file \"zone0/gone.json\" does not exist"},
        BrokenWorld{"LevelOutsideTheFolder", [](json& w) { Slot(w, 3)["levelPrefab"] = "../b.json"; },
                    "must be a path inside the levels folder"},
        BrokenWorld{"LevelFolderNotAFile", [](json& w) { Slot(w, 3)["levelPrefab"] = "zone0"; },
                    "does not exist"},
        BrokenWorld{"ChildNotASlot",
                    [](json& w) {
                        // Plain numbers in braces make a JSON array. Slot 4 is a valid child, so 9
                        // is the sole fault.
                        Slot(w, 2)["childs"] = {4, 9};
                    },
                    "child 9 is not a slot"},
        BrokenWorld{"OwnChild", [](json& w) { Slot(w, 5)["childs"] = {5}; }, "cannot be its own child"},
        BrokenWorld{"ChildTwice",
                    [](json& w) {
                        Slot(w, 2)["childs"] = {4, 4};
                    },
                    "child 4 is listed twice"},
        BrokenWorld{"ParentsNotMirrored", [](json& w) { Slot(w, 4)["parents"] = {2}; },
                    "slot 3 (ID 4): \"parents\" must mirror the childs that name this slot: [2, 3]"},
        BrokenWorld{
            "UnreachableSlot",
            [](json& w) {
                // Zone and level file are valid, but no slot lists 6 among its childs, so a walk
                // from slot 1 does not reach it. Pairs led by a string make an object here, not an
                // array.
                w["slots"].push_back({{"ID", 6}, {"levelNumber", 6}, {"zone", 0}, {"levelPrefab", "b.json"}});
            },
            "slot 5 (ID 6): cannot be reached from the first slot"},
        BrokenWorld{"ZoneWithoutSlots", [](json& w) { Slot(w, 5)["zone"] = 0; },
                    "zone 4 has no slot reachable from the first slot"},
        BrokenWorld{"ZoneNotListed",
                    [](json& w) {
                        w["zones"] = {0, 1, 2, 3};
                    },
                    "slot 4 (ID 5): zone 4 is not in \"zones\""},
        BrokenWorld{"ZoneListedTwice", [](json& w) { w["zones"] = {0, 1, 2, 3, 4, 0}; },
                    "lists zone 0 twice"},
        BrokenWorld{"ZoneListOutOfRange",
                    [](json& w) {
                        w["zones"] = {0, 7};
                    },
                    "\"zones\" must be"},
        BrokenWorld{"HookLinksNoSlot",
                    [](json& w) {
                        // The doubled braces make the object {"$slot": 77} rather than a
                        // two-element array.
                        Slot(w, 5)["hooks"][0]["fields"]["slot"] = {{"$slot", 77}};
                    },
                    "{\"$slot\": 77} names no slot"},
        BrokenWorld{"HookWithoutType", [](json& w) { Slot(w, 5)["hooks"][0].erase("type"); },
                    "hook 0: needs a \"type\" string"},
        BrokenWorld{"InfoMisspelt",
                    [](json& w) {
                        Slot(w, 5)["info"] = {{"done", true}};
                    },
                    "info: unknown key \"done\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldGraphFiles, AWorldStillBeingBuiltNamesTheZonesItHas) {
    const std::string text = R"({"format": "annelid-world/1", "zones": [0],
      "slots": [{"ID": 1, "levelNumber": 1, "zone": 0, "levelPrefab": "b.json", "is_first": true}]})";
    host::LoadErrors errors;
    std::optional<WorldGraph> graph = Parse(text, errors);
    ASSERT_TRUE(graph) << errors.ToString();
    EXPECT_EQ(graph->zones, (std::vector<int32_t>{0}));
}

TEST_F(WorldGraphFiles, SyntaxErrorsGiveTheLineAndColumn) {
    host::LoadErrors errors;
    EXPECT_FALSE(Parse("{\n  \"format\": \"annelid-world/1\",\n  \"slots\": [\n}", errors));
    EXPECT_NE(errors.ToString().find("world.json: line 4, column 1"), std::string::npos) << errors.ToString();
}

TEST_F(WorldGraphFiles, AKeyGivenTwiceIsRefusedWithItsPlace) {
    host::LoadErrors errors;
    EXPECT_FALSE(Parse(R"({"format": "annelid-world/1", "format": "annelid-world/1", "slots": []})", errors));
    EXPECT_EQ(errors.ToString(),
              "world.json: line 1, column 31: the key \"format\" is given twice in one object\n");
}

TEST(WorldGraphContent, TheShippedWorldLoadsAgainstTheShippedLevels) {
    host::LoadErrors errors;
    std::optional<WorldGraph> graph =
        LoadWorldGraph(std::filesystem::path(ANNELID_CONTENT_DIR) / "world.json",
                       std::filesystem::path(ANNELID_CONTENT_DIR) / "levels", errors);
    ASSERT_TRUE(graph) << errors.ToString();
    EXPECT_NE(graph->First(), nullptr);
}

}  // namespace
}  // namespace annelid::testing
