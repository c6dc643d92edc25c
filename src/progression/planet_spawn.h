#pragma once

#include <vector>

#include "host/core/game_object.h"
#include "host/core/scene.h"
#include "progression/hex_sphere.h"
#include "progression/level_slot.h"
#include "progression/planet_model.h"
#include "progression/world_graph.h"

namespace annelid {

// What SpawnPlanet made.
struct PlanetObjects {
    host::GameObject* planet = nullptr;  // carries the HexSphere
    HexSphere* sphere = nullptr;
    host::GameObject* selector = nullptr;  // hand it to the LevelSlotManager
    std::vector<LevelSlot*> slots;         // in the world graph's order
};

// Puts the world map's planet into `scene` at the origin: the terrain, ocean,
// decoration and path meshes, one object per slot (its LevelSlot, a collider
// on that same object so the camera ray finds it, its looks) and the selector.
// The scene's registry must know the progression components and every hook
// type the graph's slots carry.
//
// The game flow calls it once at start:
//     std::optional<PlanetModel> planet = LoadPlanet(content / "planet.json", graph, errors);
//     PlanetObjects map = SpawnPlanet(scene, *planet, graph);
//     slotManager.selector = map.selector;
// and restores progress over scene.FindAll<LevelSlot>() as usual.
PlanetObjects SpawnPlanet(host::Scene& scene, const PlanetModel& model, const WorldGraph& graph);

}  // namespace annelid
