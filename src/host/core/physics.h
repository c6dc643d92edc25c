#pragma once

#include <cstdint>
#include <optional>

#include "host/core/component.h"
#include "host/core/geometry.h"

namespace host {

class Scene;
class ComponentRegistry;
template <class T>
class ComponentFields;

// Something a ray can hit. Colliders on inactive objects, or disabled, are not hit.
class Collider : public Component {
public:
    // Distance along the (normalised) ray to the first hit, if any.
    virtual std::optional<float> Raycast(const Ray& ray) const = 0;
};

class BoxCollider : public Collider {
public:
    Vec3 center{0.0f};
    Vec3 size{1.0f};

    static void Describe(ComponentFields<BoxCollider>& f);
    std::optional<float> Raycast(const Ray& ray) const override;
};

class SphereCollider : public Collider {
public:
    Vec3 center{0.0f};
    float radius = 0.5f;

    static void Describe(ComponentFields<SphereCollider>& f);
    std::optional<float> Raycast(const Ray& ray) const override;
};

struct RaycastHit {
    Collider* collider = nullptr;
    float distance = 0.0f;
    Vec3 point{0.0f};
};

inline constexpr uint32_t kAllLayers = 0xffffffffu;
// Layer 2 is left out of default casts, as the place for things that must not catch clicks.
inline constexpr uint32_t kDefaultRaycastLayers = kAllLayers & ~(1u << 2);

// The nearest collider along the ray whose object's layer is in `layerMask`.
// Equal distances go to the one first in hierarchy order.
std::optional<RaycastHit> Raycast(const Scene& scene, const Ray& ray, float maxDistance = 1e30f,
                                  uint32_t layerMask = kDefaultRaycastLayers);

void RegisterCoreComponents(ComponentRegistry& registry);

}  // namespace host
