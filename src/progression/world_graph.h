#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/load_error.h"
#include "host/core/object_template.h"
#include "progression/level_slot_info.h"

namespace annelid {

inline constexpr int32_t kBiomeCount = 5;

// One slot of the world map as the world file describes it.
struct SlotDefinition {
    int32_t ID = 0;
    int32_t levelNumber = 0;
    int32_t zone = 0;
    std::string levelPrefab;
    LevelSlotInfo info;
    bool is_first = false;
    bool mustUnlockAll = false;
    bool endSection = false;
    bool endSubSection = false;
    std::vector<int32_t> childs;
    std::vector<int32_t> parents;  // filled by the loader as the mirror of every slot's childs
    // Components put on the slot's object after its LevelSlot (completion hooks, holds).
    std::vector<host::TemplateComponent> hooks;
};

// The progression graph of the world map, in scene order: that order is the
// order slots are restored in and searched for the first open one.
struct WorldGraph {
    // The biomes that have slots; all five once the game is complete.
    std::vector<int32_t> zones;
    std::vector<SlotDefinition> slots;

    const SlotDefinition* Find(int32_t id) const;
    const SlotDefinition* First() const;
};

// The world file's text, checked completely (see docs/world.md). `levelsFolder`
// is where the slots' level files must exist. On failure `errors` names the file,
// the slot and what is wrong, and nothing is returned.
std::optional<WorldGraph> ParseWorldGraph(std::string_view text, std::string_view fileName,
                                          const std::filesystem::path& levelsFolder,
                                          host::LoadErrors& errors);
std::optional<WorldGraph> LoadWorldGraph(const std::filesystem::path& worldFile,
                                         const std::filesystem::path& levelsFolder, host::LoadErrors& errors);

// The name of a slot's scene object, which hook fields link to.
std::string SlotObjectName(int32_t id);

// A "World" object holding one child per slot, each with its LevelSlot (links
// to children and parents resolved) and its hooks; instantiate it into the map scene.
host::ObjectTemplate WorldTemplate(const WorldGraph& graph);

}  // namespace annelid
