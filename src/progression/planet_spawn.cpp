#include "progression/planet_spawn.h"

#include <map>

#include "host/core/physics.h"
#include "host/core/transform.h"
#include "host/render/material.h"
#include "host/render/mesh_filter.h"
#include "host/render/renderer.h"
#include "progression/planet_meshes.h"

namespace annelid {

namespace {

host::GameObject& AddMeshObject(host::Scene& scene, std::string name, host::Transform& parent,
                                std::shared_ptr<host::Mesh> mesh,
                                const std::shared_ptr<host::Material>& material) {
    host::GameObject& object = scene.NewObject(std::move(name), &parent);
    object.AddComponent<host::MeshFilter>().mesh = std::move(mesh);
    object.AddComponent<host::MeshRenderer>().SetSharedMaterial(material);
    return object;
}

// The stand, the open and the done looks under the slot's object; the slot
// switches the last two by its state.
void DressSlot(host::Scene& scene, LevelSlot& slot, const std::shared_ptr<host::Material>& material) {
    static const std::shared_ptr<host::Mesh> stand = SlotStandMesh();
    static const std::shared_ptr<host::Mesh> open = SlotOpenMesh();
    static const std::shared_ptr<host::Mesh> done = SlotDoneMesh();
    host::Transform& at = slot.transform();
    AddMeshObject(scene, "Stand", at, stand, material);
    slot.incomplete_obj = &AddMeshObject(scene, "Open", at, open, material);
    slot.complete_obj = &AddMeshObject(scene, "Done", at, done, material);
    auto& collider = slot.gameObject().AddComponent<host::SphereCollider>();
    collider.center = host::Vec3(0.0f, 0.035f, 0.0f);
    collider.radius = 0.06f;
}

}  // namespace

PlanetObjects SpawnPlanet(host::Scene& scene, const PlanetModel& model, const WorldGraph& graph) {
    PlanetObjects objects;
    auto material = std::make_shared<host::Material>();
    material->SetName("Planet");

    host::GameObject& planet = scene.NewObject("Planet");
    objects.planet = &planet;
    HexSphere& sphere = planet.AddComponent<HexSphere>();
    objects.sphere = &sphere;
    sphere.properties = model.properties;
    sphere.styles = model.styles;
    sphere.heights = model.heights;
    sphere.levelSlotPrefab = "world.json";

    host::Transform& root = planet.transform();
    host::GameObject& terrain = AddMeshObject(scene, "Terrain", root, model.terrainMesh, material);
    // The ground stops the ray, so slots on the far side cannot be picked through the planet.
    terrain.AddComponent<host::SphereCollider>().radius = 1.0f;
    sphere.terrain = &terrain;
    sphere.ocean = &AddMeshObject(scene, "Ocean", root, model.oceanMesh, material);
    AddMeshObject(scene, "Decorations", root, model.decorationMesh, material);
    AddMeshObject(scene, "Path", root, model.pathMesh, material)
        .GetComponent<host::MeshRenderer>()
        ->castShadows = false;

    host::GameObject& world = scene.Instantiate(WorldTemplate(graph), &root);
    sphere.levelSlots = &world.transform();
    std::map<int32_t, LevelSlot*> byId;
    for (LevelSlot* slot : world.GetComponentsInChildren<LevelSlot>(true))
        byId[slot->ID] = slot;
    for (const SlotDefinition& definition : graph.slots) {
        LevelSlot* slot = byId[definition.ID];
        const SlotPlacement* placement = model.FindSlot(definition.ID);
        if (!slot || !placement)
            continue;
        const host::Vec3 up = model.tiles[static_cast<std::size_t>(placement->tile)]->center;
        slot->transform().SetPositionAndRotation(model.TopCentre(placement->tile),
                                                 host::FromToRotation(host::Vec3(0.0f, 1.0f, 0.0f), up));
        DressSlot(scene, *slot, material);
        sphere.heights[static_cast<std::size_t>(placement->tile)].levelToken = &slot->gameObject();
        objects.slots.push_back(slot);
    }

    static const std::shared_ptr<host::Mesh> ring = SelectorMesh();
    host::GameObject& selector = AddMeshObject(scene, "Selector", root, ring, material);
    selector.GetComponent<host::MeshRenderer>()->castShadows = false;
    selector.transform().SetLocalScale(host::Vec3(0.0f));
    objects.selector = &selector;
    return objects;
}

}  // namespace annelid
