#pragma once

#include <string>
#include <vector>

#include "progression/world_graph.h"

namespace annelid::testing {

// A world of two zones: slots 1 to 5 in zone 0 and 11 to 13 in zone 1, one chain.
inline WorldGraph SmallWorld() {
    WorldGraph graph;
    graph.zones = {0, 1};
    const std::vector<std::pair<int32_t, int32_t>> slots = {{1, 0}, {2, 0},  {3, 0},  {4, 0},
                                                            {5, 0}, {11, 1}, {12, 1}, {13, 1}};
    for (std::size_t i = 0; i < slots.size(); ++i) {
        SlotDefinition slot;
        slot.ID = slots[i].first;
        slot.zone = slots[i].second;
        slot.levelNumber = static_cast<int32_t>(i) + 1;
        slot.is_first = i == 0;
        slot.info.unlocked = i == 0;
        if (i + 1 < slots.size())
            slot.childs = {slots[i + 1].first};
        if (i > 0)
            slot.parents = {slots[i - 1].first};
        graph.slots.push_back(slot);
    }
    return graph;
}

// A planet file for SmallWorld, with `tiles` as its overrides (a JSON list).
inline std::string SmallPlanetText(const std::string& tiles = "[]", int subdivisions = 2, int seed = 5) {
    return R"({
  "format": "annelid-planet/1",
  "generator": {"subdividions": )" +
           std::to_string(subdivisions) + R"(, "modelHeightScale": 0.05},
  "seed": )" +
           std::to_string(seed) +
           R"(,
  "maxHeight": 3,
  "biomes": [
    {"name": "green", "groundColor": [0.2, 0.8, 0.2], "topDecorations": ["tree"], "decorationChance": 0.5},
    {"name": "white", "groundColor": [0.9, 0.9, 0.95], "topDecorations": ["crystal", "rock"], "decorationChance": 0.3}
  ],
  "zones": [
    {"zone": 0, "biome": "green", "centre": [0, 0, -1]},
    {"zone": 1, "biome": "white", "centre": [0, 1, 0]}
  ],
  "tiles": )" +
           tiles + "\n}";
}

}  // namespace annelid::testing
