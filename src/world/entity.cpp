/*
 * Enters an entity in the world's cell table and maps cells through its matrix, which Angle feeds,
 * for facings the header's integer cases do not cover.
 */
#include "world/entity.h"

#include <cmath>

#include "host/core/game_object.h"
#include "host/core/scene.h"
#include "world/world.h"

namespace annelid {

namespace {

// Grid y lies on the z axis. Rounding matters, since a plain cast would cut 1.9999 down to 1.
host::Int2 RoundToCell(host::Vec4 p) {
    return {static_cast<int32_t>(std::lround(p.x)), static_cast<int32_t>(std::lround(p.z))};
}

}  // namespace

void Entity::AddToWorld(World& world) {
    world.SetEntityPos(*this);
}

void Entity::RemoveFromWorld(World& world) {
    world.RemoveEntityPos(*this);
}

void Entity::Destroy() {
    scene().Destroy(gameObject());
}

float Entity::Angle() const {
    if (globalDir)
        return 0.0f;
    // Direction (-1, 0) gives atan2(0, 1), so 0 degrees, and (0, 1) gives 90.
    return static_cast<float>(
               std::atan2(static_cast<double>(direction.y), -static_cast<double>(direction.x))) *
           57.29578f;
}

host::Mat4 Entity::GetMatrix() const {
    return host::TRS(host::Vec3(static_cast<float>(position.x), 0.0f, static_cast<float>(position.y)),
                     host::AngleAxis(Angle(), host::Vec3(0.0f, 1.0f, 0.0f)), host::Vec3(1.0f));
}

host::Int2 Entity::TurnedToWorld(host::Int2 local) const {
    return RoundToCell(GetMatrix() *
                       host::Vec4(static_cast<float>(local.x), 0.0f, static_cast<float>(local.y), 1.0f));
}

// The inverse also undoes the translation, so this takes a grid cell, not an offset.
host::Int2 Entity::TurnedToLocal(host::Int2 world) const {
    return RoundToCell(glm::inverse(GetMatrix()) *
                       host::Vec4(static_cast<float>(world.x), 0.0f, static_cast<float>(world.y), 1.0f));
}

}  // namespace annelid
