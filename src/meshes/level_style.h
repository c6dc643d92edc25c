#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/field_codec.h"
#include "host/render/material.h"
#include "host/render/mesh.h"
#include "meshes/edge_style.h"
#include "meshes/world_style.h"

namespace annelid {

class Styles;

// How one kind of level object is dressed: its model and material, or a model
// shaped by its cells, plus the extra parts, source icons and wires it shows.
struct ObjectLook {
    struct Extra {
        std::shared_ptr<host::Mesh> mesh;
        std::shared_ptr<host::Material> material;
    };

    std::shared_ptr<host::Mesh> mesh;
    // Worm segments that never turn show this one.
    std::shared_ptr<host::Mesh> undirectional;
    std::shared_ptr<host::Material> material;
    // A model drawn from the object's cells with these pieces, instead of `mesh`.
    std::shared_ptr<EdgeStyle> edges;
    std::vector<Extra> extras;
    // Not a source, a source, an inverted source.
    std::vector<std::shared_ptr<host::Mesh>> icons;
    // Shown while the machine cannot be shoved.
    std::shared_ptr<host::Mesh> fixed;
    // An arm toward each connected neighbour (authored toward +z) and the grid plate.
    std::shared_ptr<host::Mesh> wireArm;
    std::shared_ptr<host::Mesh> wireBase;
    // Stands on every cell the object holds besides its anchor: a goal's pylon,
    // which blocks the way like a wall and must look as solid.
    std::shared_ptr<host::Mesh> onCells;
    // Shown on the floor round a head while its worm is the one being steered.
    std::shared_ptr<host::Mesh> selected;
    // Worn by a worm segment that carries power, on its model so it tapers and
    // stretches with it; its glowing parts light while the segment is powered.
    std::shared_ptr<host::Mesh> conducting;
    // One per step a counter needs, on its top: a step to come and a step taken.
    std::shared_ptr<host::Mesh> pip;
    std::shared_ptr<host::Mesh> pipLit;
};

// One biome's level look: its WorldStyle, the terrain material and the looks of
// every kind of object. Materials are found here first, then in the shared set.
class LevelStyle : public host::IAssetResolver {
public:
    std::string name;
    WorldStyle world;
    std::shared_ptr<host::Material> terrainMaterial;
    std::map<std::string, ObjectLook, std::less<>> looks;
    std::map<std::string, std::shared_ptr<host::Material>, std::less<>> materials;
    // Worm colours handed to heads that name none, in head order.
    std::vector<std::string> wormMaterials;
    std::string looseMaterial;
    const Styles* shared = nullptr;

    const ObjectLook* Look(std::string_view kind) const;
    std::shared_ptr<host::Material> Material(std::string_view materialName) const;
    std::shared_ptr<void> Find(std::string_view kind, std::string_view assetName) const override;
};

}  // namespace annelid
