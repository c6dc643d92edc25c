/*
 * Generates a mesh from the holder's world and hangs it on the holder's own object. The filter,
 * renderer and marker component are added only where they are missing, so a repeated call swaps
 * the mesh and leaves the rest in place.
 */
#include "meshes/terrain_mesh.h"

#include "host/core/game_object.h"
#include "host/render/mesh_filter.h"
#include "host/render/renderer.h"
#include "meshes/world_decorations.h"
#include "meshes/world_mesh_generator.h"

namespace annelid {

std::shared_ptr<host::Mesh> GenerateWorldMesh(WorldHolder& holder, const WorldStyle& style,
                                              const std::shared_ptr<host::Material>& material,
                                              host::Random& random) {
    host::GameObject& object = holder.gameObject();
    WorldMeshGenerator generator(random);
    std::shared_ptr<host::Mesh> mesh = generator.Generate(holder.world, style);
    mesh->SetName(object.Name() + " terrain");
    auto* filter = object.GetComponent<host::MeshFilter>();
    if (!filter)
        filter = &object.AddComponent<host::MeshFilter>();
    filter->SetSharedMesh(mesh);
    // A renderer that is already there keeps its material, so `material` counts only on the call
    // that adds one; null then becomes a default-constructed material.
    if (!object.GetComponent<host::MeshRenderer>()) {
        auto& renderer = object.AddComponent<host::MeshRenderer>();
        renderer.SetSharedMaterial(material ? material : std::make_shared<host::Material>());
    }
    if (!object.GetComponent<WorldRenderer>())
        object.AddComponent<WorldRenderer>();
    return mesh;
}

}  // namespace annelid
