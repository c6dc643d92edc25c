/*
 * Stretches a piston's part according to whether its push action is expanded. OnStart turns the
 * part and the bases to the entity's facing once; Update eases currentDistance toward 1 or 0,
 * scales the part by it and plays a sound when the state flips. The node's power state is ignored.
 */
#include "animation/piston_animation.h"

#include <algorithm>
#include <cmath>

#include "animation/animation_speed.h"
#include "host/core/math.h"

namespace annelid {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

void PistonAnimation::OnStart() {
    entity = gameObject().GetComponent<Entity>();
    pushBodies = gameObject().GetComponent<IPushBodiesView>();
    const host::Int2 facing = entity ? entity->direction : host::Int2{};
    const float angle =
        std::atan2(static_cast<float>(facing.y), -static_cast<float>(facing.x)) * kDegreesPerRadian - 90.0f;
    direction = host::Vec3(static_cast<float>(facing.x), 0.0f, static_cast<float>(facing.y));
    if (pistonPart) {
        pistonPart->transform().SetRotation(host::Euler(0.0f, angle, 0.0f));
        pistonPart->transform().SetLocalPosition(host::Vec3(0.0f, 0.25f, 0.0f));
    }
    // The yaw comes from the facing; a base keeps its world pitch, while its roll becomes 0.
    for (host::GameObject* base : bases) {
        if (base)
            base->transform().SetRotation(host::Euler(base->transform().EulerAnglesWorld().x, angle, 0.0f));
    }
}

void PistonAnimation::Update() {
    const bool expanded = pushBodies && pushBodies->Expanded();
    distance = expanded ? 1.0f : 0.0f;
    currentDistance = host::Lerp(currentDistance, distance,
                                 AnimationSpeedSetting::Ease(10.0f, static_cast<float>(time().deltaTime)));
    if (pistonPart) {
        // Fully in gives length 0.5, fully out gives 1.5.
        pistonPart->transform().SetLocalScale(
            host::Vec3(1.0f, 1.0f, std::clamp(currentDistance + 0.5f, 0.5f, 2.0f)));
    }
    // wasExpanded starts false, so a piston already out at its first Update plays its sound then.
    if (expanded != wasExpanded) {
        if (player)
            player->Play(expanded ? 1.0f : 0.0f);
        wasExpanded = expanded;
    }
}

}  // namespace annelid
