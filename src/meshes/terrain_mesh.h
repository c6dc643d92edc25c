#pragma once

#include <memory>

#include "host/core/random.h"
#include "host/render/material.h"
#include "host/render/mesh.h"
#include "meshes/world_style.h"
#include "world/world_holder.h"

namespace annelid {

// Builds the level's ground from the holder's world and makes it the mesh of
// the holder object's mesh filter, adding the filter and a renderer drawing it
// with `material` when the object has none yet.
std::shared_ptr<host::Mesh> GenerateWorldMesh(WorldHolder& holder, const WorldStyle& style,
                                              const std::shared_ptr<host::Material>& material = nullptr,
                                              host::Random& random = host::Random::Shared());

}  // namespace annelid
