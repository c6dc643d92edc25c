#pragma once

#include <cstdint>
#include <memory>

#include "host/render/mesh.h"
#include "progression/planet_model.h"

namespace annelid {

// The planet's meshes, built from a model whose tiles are at their heights.
// Tile tops in their biome's colour with walls down to lower neighbours.
std::shared_ptr<host::Mesh> BuildTerrainMesh(const PlanetModel& model);
// A smooth sphere half a height step above the ground: tiles at height 0 are sea.
std::shared_ptr<host::Mesh> BuildOceanMesh(const PlanetModel& model);
// Every decorated tile's chosen shape, placed with the generator's model offsets, and
// side decorations at the foot of some cliffs.
std::shared_ptr<host::Mesh> BuildDecorationMesh(const PlanetModel& model, uint64_t seed);
// Stepping stones on the path tiles and the strips that join them.
std::shared_ptr<host::Mesh> BuildPathMesh(const PlanetModel& model);

// A slot's looks, standing on the origin about +y (the tile's up): the stand
// every slot has, the marker of an open slot and that of a completed one.
std::shared_ptr<host::Mesh> SlotStandMesh();
std::shared_ptr<host::Mesh> SlotOpenMesh();
std::shared_ptr<host::Mesh> SlotDoneMesh();
// A ring about +z (the selector faces out of the planet along its forward axis).
std::shared_ptr<host::Mesh> SelectorMesh();

// The radius of the sea's surface.
float SeaRadius(const GeneratorProperties& properties);

}  // namespace annelid
