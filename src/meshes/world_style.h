#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "host/core/math.h"
#include "host/core/random.h"
#include "host/render/mesh.h"

namespace annelid {

using MeshList = std::vector<std::shared_ptr<host::Mesh>>;

// A uniformly random entry of `list`, or none when it is empty.
std::shared_ptr<host::Mesh> PickRandom(const MeshList& list, host::Random& random);

// The look of one biome's levels: the terrain pieces, how they are turned and
// scaled, the background and power colours, the sounds and decorations.
struct WorldStyle {
    std::string uIStyle;
    MeshList floor1;
    MeshList floor1corners;
    MeshList floor1sides;
    MeshList wall;
    MeshList floor0;
    host::Vec3 rotation{0.0f};
    host::Vec3 scale{1.0f};
    host::Color color{0.2f, 0.3f, 0.4f, 1.0f};
    host::Color powerGridColor{0.3f, 0.3f, 0.35f, 1.0f};
    host::Color powerColor{1.0f, 0.8f, 0.2f, 1.0f};
    std::string slide;
    std::string ambient;
    std::vector<std::string> decorations;

    std::shared_ptr<host::Mesh> GetRandom(const MeshList& list, host::Random& random) const {
        return PickRandom(list, random);
    }
    std::shared_ptr<host::Mesh> GetRandomFloor0(host::Random& random) const {
        return GetRandom(floor0, random);
    }
    std::shared_ptr<host::Mesh> GetRandomFloor1(host::Random& random) const {
        return GetRandom(floor1, random);
    }
    std::shared_ptr<host::Mesh> GetRandomFloor1sides(host::Random& random) const {
        return GetRandom(floor1sides, random);
    }
    std::shared_ptr<host::Mesh> GetRandomFloor1corners(host::Random& random) const {
        return GetRandom(floor1corners, random);
    }
    std::shared_ptr<host::Mesh> GetRandomWall(host::Random& random) const { return GetRandom(wall, random); }
    // The decoration at `index` wrapped into the list (negative indices too); empty when there are none.
    std::string GetDecoration(int index) const;
};

}  // namespace annelid
