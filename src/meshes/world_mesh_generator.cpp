/*
 * Turns the terrain grid into one mesh by walking the cells and appending style pieces to a shared
 * mesh builder. A cell of value 0 gets a single floor piece, while a raised one gets its top piece
 * plus trims chosen from its open neighbours. All pieces are picked through the same random
 * source, so the order of the picks affects the result.
 */
#include "meshes/world_mesh_generator.h"

#include <algorithm>

namespace annelid {

const std::array<host::Vec3, 8> WorldMeshGenerator::sideToPos{
    {{-1, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}, {-1, 0, -1}}};

std::vector<int32_t> WorldMeshGenerator::GetNeigh(const World& world, int32_t x, int32_t y) const {
    std::vector<int32_t> open;
    for (int32_t side = 0; side < 8; ++side) {
        const host::Int2 n = host::Int2{x, y} + kSideOffsets[static_cast<size_t>(side)];
        if (world.GetTerrainValue(n.x, n.y) == 0)
            open.push_back(side);
    }
    return open;
}

std::shared_ptr<host::Mesh> WorldMeshGenerator::Generate(const World& world, const WorldStyle& style) {
    // The builder is a member and outlives the call, so what an earlier Generate left in it has to
    // go first.
    meshBuilder.Clear();
    for (int32_t x = 0; x < world.width; ++x) {
        for (int32_t y = 0; y < world.height; ++y) {
            const host::Vec3 p(static_cast<float>(x), 0.0f, static_cast<float>(y));
            if (world.GetTerrainValue(x, y) != 0)
                AddRaisedCell(world, style, x, y);
            else
                meshBuilder.AddMesh(style.GetRandomFloor0(*random_), p, style.rotation, style.scale);
        }
    }
    return meshBuilder.GetMesh();
}

// The side's turn is about the piece's own z axis, applied before the style's
// rotation: pieces are authored for side 2 and the table turns them.
void WorldMeshGenerator::AddRaisedCell(const World& world, const WorldStyle& style, int32_t x, int32_t y) {
    const host::Vec3 p(static_cast<float>(x), 0.0f, static_cast<float>(y));
    meshBuilder.AddMesh(style.GetRandomFloor1(*random_), p, style.rotation, style.scale);
    const std::vector<int32_t> open = GetNeigh(world, x, y);
    auto isOpen = [&](int32_t side) { return std::find(open.begin(), open.end(), side) != open.end(); };
    for (int32_t k : open) {
        const auto i = static_cast<size_t>(k);
        // Side 1 turns a piece by 90 about z, side 3 by 180 and side 2 not at all; the style's
        // angles are added axis by axis.
        const host::Vec3 r = host::Vec3(0.0f, 0.0f, sideToRotation[i]) + style.rotation;
        if (k <= 3) {
            auto side = style.GetRandomFloor1sides(*random_);
            auto wall = style.GetRandomWall(*random_);
            meshBuilder.AddMesh(wall, p, r, style.scale);
            meshBuilder.AddMesh(side, p, r, style.scale);
        } else {
            auto corner = style.GetRandomFloor1corners(*random_);
            // A corner needs both adjoining edges open: side 5 at (1, 1) asks for sides 1 and 2.
            // With only the diagonal open nothing is added, though the random pick has been made
            // by then.
            if (isOpen(sideToRemove[i]) && isOpen(sideToRemove2[i]))
                meshBuilder.AddMesh(corner, p, r, style.scale);
        }
    }
}

}  // namespace annelid
