#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/core/math.h"
#include "host/core/random.h"
#include "host/core/registry.h"
#include "host/core/transform.h"
#include "host/render/mesh.h"

namespace annelid {

// The planet generator's parameters.
struct GeneratorProperties {
    float modelHeightScale = 0.05f;    // radius added per height step
    float modelScaleYOffset = 0.015f;  // how far placed models sit above their tile
    float modelScaleFactor = 3.48f;    // scale of placed models
    float modelAngleOffset = 27.38f;   // degrees added to placed models' turn about the tile's up
    int32_t subdividions = 3;          // times the base solid's triangles are split in four

    bool operator==(const GeneratorProperties&) const = default;
};

// How the tiles of one biome look: their colour and what may grow on them.
struct BiomeStyle {
    std::string name;
    host::Color groundColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<std::shared_ptr<const host::Mesh>> topDecorations;
    std::vector<std::shared_ptr<const host::Mesh>> sideDecorations;
    // The share of free tiles that carry a top decoration.
    float decorationChance = 0.0f;

    // Uniform over the list (null when it is empty); `random` makes the draw repeatable.
    std::shared_ptr<const host::Mesh> GetRandomTopDecoration(host::Random& random) const;
    std::shared_ptr<const host::Mesh> GetRandomSideDecorations(host::Random& random) const;
};

// One tile's choices.
struct BiomeData {
    int32_t height = 0;                      // height step
    int32_t style = 0;                       // index into the sphere's styles
    int32_t selectedTop = -1;                // chosen top decoration, -1 for none
    host::GameObject* levelToken = nullptr;  // the object placed on the tile (a slot), if any
};

// The planet on the world map: its generator's parameters, the biome styles
// and one record per tile. The meshes and the slots are its children.
class HexSphere : public host::Component {
public:
    GeneratorProperties properties;
    host::GameObject* ocean = nullptr;
    host::GameObject* terrain = nullptr;
    host::Transform* levelSlots = nullptr;  // the slots are placed under it
    std::string levelSlotPrefab;            // what the slots are made from (the world file)
    std::vector<BiomeStyle> styles;
    std::vector<BiomeData> heights;

    // Appends records until there are at least `count`.
    void ResizeHeights(int count);
    // Drops records from the end down to `count` (at most the current length).
    void TrimHeights(int count);
};

}  // namespace annelid
