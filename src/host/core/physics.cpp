/*
 * Ray casting against the colliders of a scene, and the registration of the collider types. The
 * free Raycast filters objects by layer, asks each enabled collider for its own hit distance and
 * keeps the nearest. Each collider applies its object's transform itself, so the distances can be
 * compared directly.
 */
#include "host/core/physics.h"

#include <algorithm>
#include <cmath>

#include "host/core/registry.h"
#include "host/core/scene.h"

namespace host {

void BoxCollider::Describe(ComponentFields<BoxCollider>& f) {
    f.Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
}

std::optional<float> BoxCollider::Raycast(const Ray& ray) const {
    return IntersectRayBox(ray, transform().LocalToWorldMatrix(), Bounds{center, size});
}

void SphereCollider::Describe(ComponentFields<SphereCollider>& f) {
    f.Field("center", &SphereCollider::center).Field("radius", &SphereCollider::radius);
}

std::optional<float> SphereCollider::Raycast(const Ray& ray) const {
    Vec3 scale = transform().LossyScale();
    // A sphere stays a sphere under uneven scale by taking the largest axis, sign ignored: scale
    // (1, -3, 2) with radius 0.5 gives 1.5.
    float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    return IntersectRaySphere(ray, transform().TransformPoint(center), radius * largest);
}

std::optional<RaycastHit> Raycast(const Scene& scene, const Ray& ray, float maxDistance, uint32_t layerMask) {
    // Unit length makes distances comparable with maxDistance; the direction must not be zero.
    Ray normalised{ray.origin, glm::normalize(ray.direction)};
    std::optional<RaycastHit> best;
    scene.VisitAll(false, [&](const GameObject& go) {
        // The layer must be 0 to 31 for this shift to be defined.
        if (!(layerMask & (1u << static_cast<uint32_t>(go.Layer()))))
            return true;
        for (Collider* collider : go.GetComponents<Collider>()) {
            if (!collider->enabled())
                continue;
            std::optional<float> distance = collider->Raycast(normalised);
            if (!distance || *distance > maxDistance)
                continue;
            // Strictly less, so a tie keeps the collider visited first.
            if (!best || *distance < best->distance) {
                best = RaycastHit{collider, *distance, normalised.origin + normalised.direction * *distance};
            }
        }
        return true;
    });
    return best;
}

void RegisterCoreComponents(ComponentRegistry& registry) {
    registry.Add<BoxCollider>("BoxCollider");
    registry.Add<SphereCollider>("SphereCollider");
}

}  // namespace host
