/*
 * Tests rays against planes, boxes, spheres and triangles, and points against boxes. Each ray test
 * first rescales the direction to unit length, which makes its result a world distance, and gives
 * up on a zero or non-finite direction. An empty optional means no hit, while 0 is a real hit at
 * the origin.
 */
#include "host/core/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace host {

namespace {

// The ray with a unit direction, or nothing when it has no direction.
std::optional<Ray> Normalized(const Ray& ray) {
    const float length = glm::length(ray.direction);
    if (length == 0.0f || !std::isfinite(length)) {
        return std::nullopt;
    }
    return Ray{ray.origin, ray.direction / length};
}

}  // namespace

bool Bounds::Contains(Vec3 point) const {
    // Both bounds are inclusive, so a point on a face counts as inside.
    const Vec3 low = min();
    const Vec3 high = max();
    return glm::all(glm::greaterThanEqual(point, low)) && glm::all(glm::lessThanEqual(point, high));
}

Plane Plane::FromNormalAndPoint(Vec3 normal, Vec3 point) {
    const float length = glm::length(normal);
    // A zero normal stays zero instead of dividing by zero, and Raycast then reports no hit.
    // Normal (0, 2, 0) through (0, 3, 0) gives unit (0, 1, 0) and distance -3.
    const Vec3 unit = length > 0.0f ? normal / length : Vec3(0.0f);
    return Plane{unit, -glm::dot(unit, point)};
}

std::optional<float> Plane::Raycast(const Ray& ray) const {
    const auto unit = Normalized(ray);
    if (!unit || !(glm::dot(normal, normal) > 0.0f)) {
        return std::nullopt;
    }
    const float along = glm::dot(normal, unit->direction);
    const float height = GetDistanceToPoint(unit->origin);
    // Tested before the parallel check, so a ray lying in the plane hits at 0.
    if (height == 0.0f) {
        return 0.0f;
    }
    if (std::abs(along) < 1e-7f) {
        return std::nullopt;
    }
    // From height 2 straight down, along is -1 and the distance is 2; a negative result lies
    // behind the origin.
    const float distance = -height / along;
    if (distance < 0.0f || !std::isfinite(distance)) {
        return std::nullopt;
    }
    return distance;
}

std::optional<float> IntersectRayBox(const Ray& ray, const Mat4& boxToWorld, const Bounds& local) {
    const auto unit = Normalized(ray);
    if (!unit) {
        return std::nullopt;
    }
    const float determinant = glm::determinant(boxToWorld);
    if (determinant == 0.0f || !std::isfinite(determinant)) {
        return std::nullopt;  // flattened to nothing, or not a placement at all
    }
    // An affine map keeps the ray's parameter, so slab distances measured in
    // the box's own space are distances along the world ray.
    const Mat4 worldToBox = glm::inverse(boxToWorld);
    const Vec3 origin = Vec3(worldToBox * Vec4(unit->origin, 1.0f));
    // Not normalised again: with a scale of 2 the local direction is 0.5 long, and that keeps the
    // slab distances in world units.
    const Vec3 direction = Vec3(worldToBox * Vec4(unit->direction, 0.0f));
    const Vec3 low = local.min();
    const Vec3 high = local.max();

    // Starting at 0 rather than minus infinity drops hits behind the origin and makes a ray that
    // starts inside return 0.
    float enter = 0.0f;
    float leave = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of faces never crosses them, so it misses unless it already
        // lies between them; this also avoids dividing by zero.
        if (std::abs(direction[axis]) < 1e-12f) {
            if (origin[axis] < low[axis] || origin[axis] > high[axis]) {
                return std::nullopt;
            }
            continue;
        }
        float near = (low[axis] - origin[axis]) / direction[axis];
        float far = (high[axis] - origin[axis]) / direction[axis];
        // A negative direction meets the high face first.
        if (near > far) {
            std::swap(near, far);
        }
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        if (enter > leave) {
            return std::nullopt;
        }
    }
    return enter;
}

std::optional<float> IntersectRaySphere(const Ray& ray, Vec3 center, float radius) {
    const auto unit = Normalized(ray);
    if (!unit || !(radius >= 0.0f)) {
        return std::nullopt;
    }
    const Vec3 toOrigin = unit->origin - center;
    // Zero or less means the origin is on or inside the sphere.
    const float c = glm::dot(toOrigin, toOrigin) - radius * radius;
    if (c <= 0.0f) {
        return 0.0f;
    }
    const float b = glm::dot(toOrigin, unit->direction);
    if (b > 0.0f) {
        return std::nullopt;  // outside and heading away
    }
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) {
        return std::nullopt;
    }
    // The smaller root is the nearer crossing. For radius 1 seen from 3 away and aimed at the
    // centre, c is 8, b is -3 and the discriminant 1, giving 2.
    return std::max(0.0f, -b - std::sqrt(discriminant));
}

std::optional<float> IntersectRayTriangle(const Ray& ray, Vec3 a, Vec3 b, Vec3 c) {
    const auto unit = Normalized(ray);
    if (!unit) {
        return std::nullopt;
    }
    const Vec3 edge1 = b - a;
    const Vec3 edge2 = c - a;
    const Vec3 p = glm::cross(unit->direction, edge2);
    const float determinant = glm::dot(edge1, p);
    // The absolute value lets either facing through.
    if (std::abs(determinant) < 1e-12f) {
        return std::nullopt;  // parallel to the triangle, or a degenerate one
    }
    const float inverse = 1.0f / determinant;
    const Vec3 fromA = unit->origin - a;
    // u and v are the weights of edge1 and edge2 at the hit point; it is inside when neither is
    // negative and their sum is at most 1.
    const float u = glm::dot(fromA, p) * inverse;
    if (u < 0.0f || u > 1.0f) {
        return std::nullopt;
    }
    const Vec3 q = glm::cross(fromA, edge1);
    const float v = glm::dot(unit->direction, q) * inverse;
    if (v < 0.0f || u + v > 1.0f) {
        return std::nullopt;
    }
    const float distance = glm::dot(edge2, q) * inverse;
    if (distance < 0.0f) {
        return std::nullopt;
    }
    return distance;
}

}  // namespace host
