#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/load_error.h"
#include "host/core/math.h"
#include "progression/hex_sphere.h"
#include "progression/world_graph.h"

namespace annelid {

// One biome as the planet file describes it; the decorations are shape names
// (see PlanetDecorationShapes).
struct PlanetBiome {
    std::string name;
    host::Color groundColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<std::string> topDecorations;
    std::vector<std::string> sideDecorations;
    float decorationChance = 0.0f;
};

// A zone of the world graph: the biome its tiles get and the direction of its
// middle from the planet's centre. Every tile belongs to the nearest zone.
struct PlanetZone {
    int32_t zone = 0;
    int32_t biome = 0;
    host::Vec3 centre{0.0f, 1.0f, 0.0f};
};

// What the author changed on one tile; anything not given is generated.
struct TileOverride {
    int32_t tile = 0;
    std::optional<int32_t> height;
    std::optional<int32_t> biome;
    std::optional<int32_t> slot;  // the slot ID placed on this tile
    std::optional<bool> decoration;
};

// The world map's planet as authored (content/planet.json, docs/planet.md):
// the generator's parameters and seed, the biomes, the zones and sparse tile
// overrides. The same file always builds the same planet.
struct PlanetFile {
    GeneratorProperties properties;
    uint64_t seed = 0;
    int32_t maxHeight = 3;  // generated heights run from 0 (under the sea) to this
    std::vector<PlanetBiome> biomes;
    std::vector<PlanetZone> zones;
    std::vector<TileOverride> tiles;
};

// The largest subdivision count a file may ask for (10 x 4^6 + 2 = 40962 tiles).
inline constexpr int32_t kMaxPlanetSubdivisions = 6;

// The tile count of a planet subdivided `subdivisions` times: 10 x 4^n + 2.
int32_t PlanetTileCount(int32_t subdivisions);

// The planet file's text, checked completely against `graph` (its zones and
// slot IDs). On failure `errors` names the file and the place, and nothing is returned.
std::optional<PlanetFile> ParsePlanetFile(std::string_view text, std::string_view fileName,
                                          const WorldGraph& graph, host::LoadErrors& errors);
std::optional<PlanetFile> LoadPlanetFile(const std::filesystem::path& path, const WorldGraph& graph,
                                         host::LoadErrors& errors);

}  // namespace annelid
