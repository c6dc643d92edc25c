/*
 * Turns a laser's reach into a beam's length, width and hum. OnStart aims the ray and the shapes
 * along the entity's facing, OnPowered records whether the laser is on, and Update eases `current`
 * toward the reach and scales the ray from it. Parts that are not set are skipped.
 */
#include "animation/laser_animation.h"

#include <cmath>

#include "animation/animation_speed.h"
#include "host/core/math.h"

namespace annelid {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
// The beam shown while the laser is on but blocked in its first cell.
constexpr float kStub = 0.25f;

}  // namespace

// a1 and a2 must differ, since their difference is the divisor.
float LaserAnimation::Afim(float a1, float k1, float a2, float k2, float value) {
    return (k1 - k2) / (a1 - a2) * value + (a1 * k2 - k1 * a2) / (a1 - a2);
}

void LaserAnimation::OnStart() {
    actionLaser = gameObject().GetComponent<ILaserActionView>();
    entity_ = gameObject().GetComponent<Entity>();
    if (!entity_)
        return;
    const host::Vec2 facing(static_cast<float>(entity_->direction.x),
                            static_cast<float>(entity_->direction.y));
    // The yaw that turns +z to the facing: (1, 0) gives 180 - 90 = 90, (0, 1) gives 90 - 90 = 0.
    angle = std::atan2(facing.y, -facing.x) * kDegreesPerRadian - 90.0f;
    if (laser) {
        // The ray keeps the height it was hung at, so it leaves the emitter rather than the floor.
        const host::Vec3 cell(static_cast<float>(entity_->position.x), laser->transform().Position().y,
                              static_cast<float>(entity_->position.y));
        laser->transform().SetPosition(cell + 0.25f * host::Vec3(facing.x, 0.0f, facing.y));
        laser->transform().SetRotation(host::Euler(0.0f, angle, 0.0f));
    }
    for (host::GameObject* part : shape) {
        if (part)
            part->transform().SetRotation(host::Euler(part->transform().EulerAnglesWorld().x, angle, 0.0f));
    }
}

void LaserAnimation::OnPowered(bool state) {
    const bool inverted = transmitter && transmitter->isActionInverted;
    // An inverting transmitter flips the state, so unpowered means on.
    active = state != inverted;
}

void LaserAnimation::Update() {
    float d = actionLaser ? actionLaser->LaserDistance() : 0.0f;
    if (d < 1.0f && active)
        d = kStub;
    distance = d;
    current =
        host::Lerp(current, d, AnimationSpeedSetting::Ease(20.0f, static_cast<float>(time().deltaTime)));

    const Entity* node = transmitter && transmitter->Entity() ? transmitter->Entity() : entity_;
    const bool destroyed = node && node->destroyed;
    float w = 0.0f;
    if (destroyed) {
        // Dropped at once instead of eased, so a laser that comes back grows from nothing.
        current = 0.0f;
    } else if (current > 0.0f) {
        // The width is 0.4 at the 0.25 stub and reaches 1 at length 2; longer beams stay at 1.
        w = host::Clamp01(Afim(0.25f, 0.4f, 2.0f, 1.0f, current));
    }
    if (laserEffect)
        laserEffect->Play(destroyed ? 0.0f : host::Clamp01(d * 0.5f));
    if (laser)
        laser->transform().SetLocalScale(host::Vec3(w, w, w * 0.25f + current));
}

}  // namespace annelid
