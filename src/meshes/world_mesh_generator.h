#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "host/core/random.h"
#include "meshes/mesh_builder.h"
#include "meshes/world_style.h"
#include "world/world.h"

namespace annelid {

// Builds a level's ground from its terrain bytes: a floor piece on every cell,
// and walls, edge trims and outer corners where a raised cell meets open floor.
// The pieces are drawn at random from the style, so loads differ in detail only.
class WorldMeshGenerator {
public:
    // Sides 0-3 are the edges (left, right, up, down), 4-7 the diagonals.
    static constexpr std::array<host::Int2, 8> kSideOffsets{
        {{-1, 0}, {1, 0}, {0, 1}, {0, -1}, {-1, 1}, {1, 1}, {1, -1}, {-1, -1}}};
    static const std::array<host::Vec3, 8> sideToPos;

    MeshBuilder meshBuilder;
    std::array<float, 8> sideToRotation{-90, 90, 0, 180, 0, 90, 180, 270};
    // The two edge sides that meet at each corner side.
    std::array<int32_t, 8> sideToRemove{0, 0, 0, 0, 0, 1, 1, 0};
    std::array<int32_t, 8> sideToRemove2{0, 0, 0, 0, 2, 2, 3, 3};

    explicit WorldMeshGenerator(host::Random& random = host::Random::Shared()) : random_(&random) {}

    std::shared_ptr<host::Mesh> Generate(const World& world, const WorldStyle& style);
    // The sides, in increasing order, whose neighbour is open floor (value 0). Cells
    // outside the grid read as raised, so the border never faces outward.
    std::vector<int32_t> GetNeigh(const World& world, int32_t x, int32_t y) const;

private:
    void AddRaisedCell(const World& world, const WorldStyle& style, int32_t x, int32_t y);

    host::Random* random_;
};

}  // namespace annelid
