#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "host/core/load_error.h"
#include "host/render/mesh.h"
#include "progression/hex_geometry.h"
#include "progression/hex_sphere.h"
#include "progression/planet_file.h"
#include "progression/world_graph.h"

namespace annelid {

// Where one level slot sits on the planet.
struct SlotPlacement {
    int32_t slotId = 0;
    int32_t tile = 0;
};

// The finished planet, before it is put in a scene: the tiles and their
// choices, where the slots and the path are, and the meshes. Built from the
// planet file alone, so the same file gives the same model.
struct PlanetModel {
    GeneratorProperties properties;
    std::vector<BiomeStyle> styles;
    // Index = tile ID. Held by pointer because tiles point at their neighbours.
    std::vector<std::unique_ptr<HexTile>> tiles;
    std::vector<BiomeData> heights;  // one per tile; levelToken stays null here
    std::vector<int32_t> zoneOfTile;
    std::vector<bool> decorated;
    std::vector<SlotPlacement> slots;  // in the world graph's order
    // Each zone's path, tile by tile, from slot to slot in graph order.
    std::vector<std::vector<int32_t>> paths;

    std::shared_ptr<host::Mesh> terrainMesh;
    std::shared_ptr<host::Mesh> oceanMesh;
    std::shared_ptr<host::Mesh> decorationMesh;
    std::shared_ptr<host::Mesh> pathMesh;

    // The radius of a tile's top.
    float TopRadius(int32_t tile) const;
    // The point in the middle of a tile's top.
    host::Vec3 TopCentre(int32_t tile) const;
    const SlotPlacement* FindSlot(int32_t slotId) const;
};

// The icosahedron split `subdivisions` times and taken dual: 10 x 4^n + 2
// tiles, twelve of them pentagons, linked to their neighbours, at height 0.
std::vector<std::unique_ptr<HexTile>> BuildHexTiles(int32_t subdivisions);

// Everything of the planet: tiles, heights, biomes, decorations, slot places,
// paths and meshes. `file` must have been checked against `graph`.
PlanetModel BuildPlanet(const PlanetFile& file, const WorldGraph& graph);

// LoadPlanetFile, then BuildPlanet: nothing, with `errors` filled, when the file is wrong.
std::optional<PlanetModel> LoadPlanet(const std::filesystem::path& planetFile, const WorldGraph& graph,
                                      host::LoadErrors& errors);

}  // namespace annelid
