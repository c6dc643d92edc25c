/*
 * Builds a power line's mesh: it gathers the components it needs from its own object and the world
 * above, has an edge mesh generator fill a new mesh from the line's cells, then hands that mesh to
 * the filter.
 */
#include "meshes/powerline_generator.h"

#include "host/core/game_object.h"
#include "host/render/mesh_filter.h"
#include "power/power_line.h"
#include "world/world_holder.h"

namespace annelid {

void PowerlineGenerator::Generate() {
    auto* holder = gameObject().GetComponentInParent<WorldHolder>(true);
    auto* entity = gameObject().GetComponent<Entity>();
    auto* line = gameObject().GetComponent<PowerLine>();
    auto* filter = gameObject().GetComponent<host::MeshFilter>();
    // An assigned generator wins over one found on the same object.
    EdgeMeshGenerator* edges = generator ? generator : gameObject().GetComponent<EdgeMeshGenerator>();
    if (!holder || !entity || !line || !filter || !edges)
        return;
    world = &holder->world;
    auto mesh = std::make_shared<host::Mesh>("Hello");
    edges->Generate(*world, mesh, CellsOf(line->source), *entity);
    filter->SetSharedMesh(std::move(mesh));
}

}  // namespace annelid
