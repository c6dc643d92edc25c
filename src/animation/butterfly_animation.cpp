#include "animation/butterfly_animation.h"

#include <cmath>

#include "host/core/game_object.h"
#include "world/world_holder.h"

namespace annelid {

void ButterflyAnimation::Start() {
    if (const WorldHolder* holder = gameObject().GetComponentInParent<WorldHolder>())
        world = &holder->world;
    transform().SetPosition(transform().Position() + host::Vec3(0.0f, 1.0f, 0.0f));
}

void ButterflyAnimation::UpdateState() {
    targetTimer += static_cast<float>(time().deltaTime);
    if (targetTimer < targetDelay)
        return;
    host::Random& draws = Draws();
    targetDelay = draws.Range(minTargetDelay, maxTargetDelay);
    targetTimer = 0.0f;
    // Without a level the butterfly keeps its old point.
    if (!world || world->width <= 0 || world->height <= 0)
        return;
    const int x = draws.Range(0, world->width);
    const int y = draws.Range(0, world->height);
    target = host::Vec3(static_cast<float>(x), static_cast<float>(world->GetTerrainValue(x, y)) + aboveCells,
                        static_cast<float>(y));
}

void ButterflyAnimation::SetWeight(float value) {
    if (renderer)
        renderer->SetBlendShapeWeight(0, host::Clamp01(value) * 100.0f);
}

void ButterflyAnimation::Animate() {
    const float now = static_cast<float>(time().time);
    const float dt = static_cast<float>(time().deltaTime);
    const float w = std::abs(std::cos(now * flapSpeed));
    // w runs from 0 to 1. With inAir false, the added 0.5 is clamped in SetWeight, which keeps the
    // blend weight between 50 and 100.
    SetWeight(inAir ? w : w + 0.5f);

    host::Transform& t = transform();
    const host::Vec3 v = target - t.Position();
    const float b = std::cos(now * 0.01f);
    const float e = std::cos((1.5f * b + 0.5f) * now);
    // e lies between -1 and 1, so the roll swings between 90 and 270 degrees.
    const host::Quat desired = host::LookRotation(v) * host::Euler(-90.0f, 0.0f, 90.0f * e + 180.0f);
    t.SetRotation(host::Nlerp(t.Rotation(), desired, dt * 2.0f));
    if (glm::length(v) <= 1.0f)
        targetTimer = targetDelay;
    t.SetPosition(t.Position() + t.Up() * dt);
}

}  // namespace annelid
