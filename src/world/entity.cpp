#include "world/entity.h"

#include <cmath>

#include "host/core/game_object.h"
#include "host/core/scene.h"
#include "world/world.h"

namespace annelid {

namespace {

enum class Facing { Identity, Back, Up, Down, Other };

Facing FacingOf(const Entity& e) {
    if (e.globalDir)
        return Facing::Identity;
    const host::Int2 d = e.direction;
    if (d == host::Int2{-1, 0} || d == host::Int2{0, 0})
        return Facing::Identity;
    if (d == host::Int2{1, 0})
        return Facing::Back;
    if (d == host::Int2{0, 1})
        return Facing::Up;
    if (d == host::Int2{0, -1})
        return Facing::Down;
    return Facing::Other;
}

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
    return static_cast<float>(
               std::atan2(static_cast<double>(direction.y), -static_cast<double>(direction.x))) *
           57.29578f;
}

host::Mat4 Entity::GetMatrix() const {
    return host::TRS(host::Vec3(static_cast<float>(position.x), 0.0f, static_cast<float>(position.y)),
                     host::AngleAxis(Angle(), host::Vec3(0.0f, 1.0f, 0.0f)), host::Vec3(1.0f));
}

// The four facings are exact integer maps; only an odd authored direction goes
// through the matrix and rounding.
host::Int2 Entity::FromLocalToWorld(host::Int2 local) const {
    const auto [lx, ly] = local;
    switch (FacingOf(*this)) {
        case Facing::Identity:
            return position + host::Int2{lx, ly};
        case Facing::Back:
            return position + host::Int2{-lx, -ly};
        case Facing::Up:
            return position + host::Int2{ly, -lx};
        case Facing::Down:
            return position + host::Int2{-ly, lx};
        case Facing::Other:
            break;
    }
    return RoundToCell(GetMatrix() * host::Vec4(static_cast<float>(lx), 0.0f, static_cast<float>(ly), 1.0f));
}

host::Int2 Entity::FromWorldToLocal(host::Int2 world) const {
    const auto [ox, oy] = world - position;
    switch (FacingOf(*this)) {
        case Facing::Identity:
            return {ox, oy};
        case Facing::Back:
            return {-ox, -oy};
        case Facing::Up:
            return {-oy, ox};
        case Facing::Down:
            return {oy, -ox};
        case Facing::Other:
            break;
    }
    return RoundToCell(glm::inverse(GetMatrix()) *
                       host::Vec4(static_cast<float>(world.x), 0.0f, static_cast<float>(world.y), 1.0f));
}

}  // namespace annelid
