#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "host/core/component.h"
#include "host/core/int2.h"
#include "host/core/ordered.h"
#include "host/core/random.h"
#include "host/core/registry.h"
#include "meshes/edge_style.h"
#include "world/entity.h"
#include "world/world.h"

namespace annelid {

// The bits of a cell's neighbour mask: which of its four neighbours are in the set.
inline constexpr int32_t kEdgeLeft = 1;
inline constexpr int32_t kEdgeUp = 2;
inline constexpr int32_t kEdgeRight = 4;
inline constexpr int32_t kEdgeDown = 8;

// The style's piece list for a normalised mask (0 dot, 1 end, 3 elbow, 5 straight, 7 T, 15 cross).
const MeshList& EdgePieces(const EdgeStyle& style, int32_t normalisedMask);

// Fills `mesh` with `style`'s pieces laid along `cells` (offsets from `entity`'s
// anchor, unturned, as the world's table places them), in the entity's turned
// frame, so the object drawn with its facing covers exactly those cells. The drawing rule of
// EdgeMeshGenerator, for callers that draw cells without carrying the component.
void BuildEdgeMesh(const World& world, const EdgeStyle* style, host::Random& random,
                   const std::shared_ptr<host::Mesh>& mesh, std::span<const host::Int2> cells,
                   const Entity& entity);

// Draws a set of cells (a power line, a split block) as connected pieces chosen
// and turned by each cell's neighbour pattern, merged into one mesh in the
// owning entity's frame. Where a line climbs onto raised terrain a ramp is added.
class EdgeMeshGenerator : public host::Component {
public:
    static constexpr std::array<float, 4> pieceShiftsToRotation{-90, 0, 90, 180};
    static constexpr std::array<float, 4> terrainSideToRotation{-90, 0, 90, 180};

    World* world = nullptr;
    std::shared_ptr<EdgeStyle> style;

    static void Describe(host::ComponentFields<EdgeMeshGenerator>& f) {
        f.Field("style", &EdgeMeshGenerator::style);
    }

    // Where the random pieces come from (the shared source unless a test sets one).
    void SetRandom(host::Random& random) { random_ = &random; }

    static int32_t GetNeigh(const host::OrderedSet<host::Int2>& cells, host::Int2 value);
    // Turns the mask until its shape is one of 0, 1, 3, 5, 7 or 15, counting the turns.
    static int32_t ShiftSides(int32_t sides, int32_t& shifts);
    // The sides (0 left, 1 up, 2 right, 3 down) in `neigh` whose neighbour is raised
    // terrain; none when `pos` is raised itself.
    std::vector<int32_t> GetTerrainSides(host::Int2 pos, int32_t neigh) const;

    void Generate(World& w, const std::shared_ptr<host::Mesh>& mesh, std::span<const host::Int2> cells,
                  const Entity& entity);
    void GetMesh(World& w, const std::shared_ptr<host::Mesh>& mesh, std::span<const host::Int2> cellList,
                 const Entity& entity);

private:
    host::Random& random() const { return random_ ? *random_ : host::Random::Shared(); }
    host::Random* random_ = nullptr;
};

}  // namespace annelid
