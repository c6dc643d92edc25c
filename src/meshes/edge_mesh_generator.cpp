#include "meshes/edge_mesh_generator.h"

#include <array>

#include "meshes/mesh_builder.h"

namespace annelid {

int32_t EdgeMeshGenerator::GetNeigh(const host::OrderedSet<host::Int2>& cells, host::Int2 value) {
    int32_t mask = 0;
    if (cells.Contains(value + host::Int2::Left()))
        mask |= kEdgeLeft;
    if (cells.Contains(value + host::Int2::Up()))
        mask |= kEdgeUp;
    if (cells.Contains(value + host::Int2::Right()))
        mask |= kEdgeRight;
    if (cells.Contains(value + host::Int2::Down()))
        mask |= kEdgeDown;
    return mask;
}

int32_t EdgeMeshGenerator::ShiftSides(int32_t sides, int32_t& shifts) {
    shifts = 0;
    sides &= 15;
    // Masks 0 and 15 look the same after every turn and would never meet the loop's condition, so
    // they leave here with zero shifts.
    if (sides == 0 || sides == 15 || (sides & 9) == 1)
        return sides;
    do {
        // Rotates the four bits right by one until left is set and down is clear. Right plus down,
        // 12, goes to 6 and then 3, an elbow after two shifts; up plus down, 10, becomes 5 after
        // one.
        sides = (sides >> 1) | ((sides & 1) << 3);
        ++shifts;
    } while ((sides & 9) != 1);
    return sides;
}

namespace {

std::vector<int32_t> TerrainSides(const World& world, host::Int2 pos, int32_t neigh) {
    std::vector<int32_t> sides;
    if (world.GetTerrainValue(pos.x, pos.y) != 0)
        return sides;
    // In the order of the mask bits, so index s matches bit 1 << s.
    static constexpr std::array<host::Int2, 4> kOffsets{{{-1, 0}, {0, 1}, {1, 0}, {0, -1}}};
    for (int32_t s = 0; s < 4; ++s) {
        const host::Int2 n = pos + kOffsets[static_cast<size_t>(s)];
        if ((neigh & (1 << s)) != 0 && world.GetTerrainValue(n.x, n.y) != 0)
            sides.push_back(s);
    }
    return sides;
}

}  // namespace

std::vector<int32_t> EdgeMeshGenerator::GetTerrainSides(host::Int2 pos, int32_t neigh) const {
    return world ? TerrainSides(*world, pos, neigh) : std::vector<int32_t>{};
}

const MeshList& EdgePieces(const EdgeStyle& style, int32_t normalisedMask) {
    // Static, so the returned reference stays valid for a mask with no list.
    static const MeshList none;
    switch (normalisedMask) {
        case 0:
            return style.dot;
        case 1:
            return style.small;
        case 3:
            return style.elbow;
        case 5:
            return style.horizontal;
        case 7:
            return style.intersection;
        case 15:
            return style.cross;
        default:
            return none;
    }
}

void EdgeMeshGenerator::Generate(World& w, const std::shared_ptr<host::Mesh>& mesh,
                                 std::span<const host::Int2> cells, const Entity& entity) {
    world = &w;
    GetMesh(w, mesh, cells, entity);
}

void EdgeMeshGenerator::GetMesh(World& w, const std::shared_ptr<host::Mesh>& mesh,
                                std::span<const host::Int2> cellList, const Entity& entity) {
    // Ramps need the terrain of this very world, also when called without Generate.
    world = &w;
    BuildEdgeMesh(w, style.get(), random(), mesh, cellList, entity);
}

void BuildEdgeMesh(const World& world, const EdgeStyle* style, host::Random& random,
                   const std::shared_ptr<host::Mesh>& mesh, std::span<const host::Int2> cellList,
                   const Entity& entity) {
    MeshBuilder builder(mesh);
    // The cells are offsets from the anchor as the world's table places them,
    // never turned. The object is turned by its facing, so pieces are laid out
    // and joined in that turned frame, and the terrain is read at the real cell.
    host::OrderedSet<host::Int2> cells;
    for (host::Int2 offset : cellList)
        cells.Add(entity.FromWorldToLocal(entity.position + offset));
    static constexpr std::array<host::Int2, 4> kSides{{{-1, 0}, {0, 1}, {1, 0}, {0, -1}}};
    const host::Vec3 rotation = style ? style->rotation : host::Vec3(0.0f);
    const host::Vec3 scale = style ? style->scale : host::Vec3(1.0f);
    for (host::Int2 l : cells.Items()) {
        const host::Int2 cell = entity.FromLocalToWorld(l);
        const int32_t m = EdgeMeshGenerator::GetNeigh(cells, l);
        int32_t shifts = 0;
        const int32_t shape = EdgeMeshGenerator::ShiftSides(m, shifts);
        auto piece = style ? PickRandom(EdgePieces(*style, shape), random) : nullptr;
        const bool raised = world.GetTerrainValue(cell.x, cell.y) != 0;
        const host::Vec3 p(static_cast<float>(l.x), raised ? 1.0f : 0.0f, static_cast<float>(l.y));
        const float turn = EdgeMeshGenerator::pieceShiftsToRotation[static_cast<size_t>(shifts % 4)];
        builder.AddMesh(piece, p, rotation + host::Vec3(0.0f, turn, 0.0f), scale);
        for (size_t s = 0; s < kSides.size() && !raised; ++s) {
            const host::Int2 next = l + kSides[s];
            const host::Int2 under = entity.FromLocalToWorld(next);
            if (!cells.Contains(next) || world.GetTerrainValue(under.x, under.y) == 0)
                continue;
            auto ramp = style ? style->GetRandomUp(random) : nullptr;
            const float climb = EdgeMeshGenerator::terrainSideToRotation[s];
            builder.AddMesh(ramp, p, rotation + host::Vec3(0.0f, climb, 0.0f), scale);
        }
    }
    builder.GetMesh();
    builder.Clear();
}

}  // namespace annelid
