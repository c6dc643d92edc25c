#pragma once

#include <optional>

#include "host/core/math.h"

namespace host {

// A half-line from `origin` along `direction`.
struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// An axis-aligned box given by its centre and full size.
struct Bounds {
    Vec3 center{0.0f};
    Vec3 size{0.0f};

    Vec3 min() const { return center - size * 0.5f; }
    Vec3 max() const { return center + size * 0.5f; }
    bool Contains(Vec3 point) const;
};

// The points p with dot(normal, p) + distance == 0; `normal` is unit length.
struct Plane {
    Vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    static Plane FromNormalAndPoint(Vec3 normal, Vec3 point);
    float GetDistanceToPoint(Vec3 point) const { return glm::dot(normal, point) + distance; }
    // The distance along the ray (its direction normalised) to the plane, or
    // nothing when the ray runs parallel to it or points away.
    std::optional<float> Raycast(const Ray& ray) const;
};

// Ray tests for picking. Each returns the distance along the ray with its
// direction normalised, so distances from different shapes compare; a ray
// starting inside a solid hits it at 0. A zero direction hits nothing.

// `local` is the box in its own space; `boxToWorld` places it (rotated,
// scaled, moved) in the world.
std::optional<float> IntersectRayBox(const Ray& ray, const Mat4& boxToWorld, const Bounds& local);
std::optional<float> IntersectRaySphere(const Ray& ray, Vec3 center, float radius);
// Both faces of the triangle count.
std::optional<float> IntersectRayTriangle(const Ray& ray, Vec3 a, Vec3 b, Vec3 c);

}  // namespace host
