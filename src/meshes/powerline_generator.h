#pragma once

#include "host/core/component.h"
#include "host/core/registry.h"
#include "meshes/edge_mesh_generator.h"
#include "world/generator.h"
#include "world/world.h"

namespace annelid {

// Draws a power line along the cells it covers when the level starts.
class PowerlineGenerator : public host::Component, public IGenerator {
public:
    EdgeMeshGenerator* generator = nullptr;
    World* world = nullptr;

    static void Describe(host::ComponentFields<PowerlineGenerator>& f) {
        f.Field("generator", &PowerlineGenerator::generator);
    }

    // Does nothing on an object that lacks its world, entity, line or mesh filter.
    void Generate() override;
};

}  // namespace annelid
