#include "animation/ray_views.h"

#include <memory>
#include <string>

#include "animation/level_animations.h"
#include "host/render/mesh_filter.h"
#include "host/render/renderer.h"
#include "world/entity.h"

namespace annelid {

namespace {

host::GameObject& AddGlowing(host::Scene& scene, host::GameObject& parent, std::string name,
                             const std::shared_ptr<host::Mesh>& mesh, const LevelAnimationParts& parts) {
    host::GameObject& child = scene.NewObject(std::move(name), &parent.transform());
    child.SetLayer(parent.Layer());
    child.AddComponent<host::MeshFilter>().SetSharedMesh(mesh);
    auto& renderer = child.AddComponent<host::MeshRenderer>();
    renderer.SetSharedMaterial(parts.glowMaterial ? parts.glowMaterial : parts.material);
    // Light throws no shadow; a dark streak under a bolt would read as a solid rod.
    renderer.castShadows = false;
    return child;
}

// The beams turn about their holder's z axis with y along the beam, and a
// grid direction (x, y) is the world's (x, 0, y): the holder's z must be the
// world's up and its y the world's z.
host::Quat GridFrame() {
    return host::LookRotation(host::Vec3(0.0f, 1.0f, 0.0f), host::Vec3(0.0f, 0.0f, 1.0f));
}

}  // namespace

void AddLaserRay(host::Scene& scene, host::GameObject& machine, LaserAnimation& animation,
                 const LevelAnimationParts& parts) {
    if (!parts.laserBeam)
        return;
    host::GameObject& ray = AddGlowing(scene, machine, "Beam", parts.laserBeam, parts);
    ray.transform().SetLocalPosition(host::Vec3(0.0f, parts.laserHeight, 0.0f));
    ray.transform().SetLocalScale(host::Vec3(0.0f));
    animation.laser = &ray;
}

void AddLinkBeams(host::Scene& scene, host::GameObject& link, BeamAnimation& animation,
                  const LevelAnimationParts& parts) {
    if (!parts.linkBeam && !parts.linkBeamSide)
        return;
    host::GameObject& holder = scene.NewObject("Beams", &link.transform());
    holder.SetLayer(link.Layer());
    // The link may be turned to its facing; its beams never are.
    const Entity* entity = link.GetComponent<Entity>();
    const host::Quat facing =
        entity ? host::AngleAxis(entity->Angle(), host::Vec3(0.0f, 1.0f, 0.0f)) : host::Quat(1, 0, 0, 0);
    holder.transform().SetLocalRotation(glm::inverse(facing) * GridFrame());
    if (parts.linkBeam) {
        host::GameObject& beam = AddGlowing(scene, holder, "BeamTemplate", parts.linkBeam, parts);
        beam.transform().SetLocalScale(host::Vec3(1.0f, 0.0f, 1.0f));
        beam.SetActive(false);
        animation.prefabLaser = &beam;
    }
    if (parts.linkBeamSide) {
        host::GameObject& side = AddGlowing(scene, holder, "SideTemplate", parts.linkBeamSide, parts);
        side.SetActive(false);
        animation.prefabSide = &side;
    }
    animation.PlaceBeams();
}

void AddWirelessBolts(host::Scene& scene, host::GameObject& link, WirlessAnimation& animation,
                      const LevelAnimationParts& parts) {
    if (parts.wireBolt) {
        host::GameObject& bolt = AddGlowing(scene, link, "Bolt", parts.wireBolt, parts);
        bolt.transform().SetLocalScale(host::Vec3(0.0f));
        animation.wireBolt = &bolt;
    }
    if (parts.wireBlob) {
        animation.wireBlob = &AddGlowing(scene, link, "Blob", parts.wireBlob, parts);
        animation.wireBlob->SetActive(false);
    }
}

}  // namespace annelid
