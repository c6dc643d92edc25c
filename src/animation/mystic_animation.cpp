/*
 * Drives a crystal from its grid distance to the target cell. OnStart finds the transmitter and
 * entity and makes one ray copy per parent. Update turns the distance into a closeness from 0 to 1
 * that sets glow and spin, bobs the crystal and restretches the rays. The glow goes through
 * UpdateShader only when the distance changes.
 */
#include "animation/mystic_animation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "host/core/math.h"
#include "host/core/scene.h"
#include "host/render/property_block.h"

namespace annelid {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

void MysticAnimation::OnStart() {
    // A distance is never negative, so the first one measured always sends the glow.
    lastDistance = -1;
    obj = gameObject().GetComponent<PowerTransmitterMystic>();
    entity = gameObject().GetComponent<Entity>();
    rays.clear();
    if (!ray)
        return;
    host::Transform& templ = ray->transform();
    // Null parents get a copy too, so rays[i] and parents[i] keep the same index.
    for (size_t i = 0; i < parents.size(); ++i) {
        host::GameObject& copy = ray->scene().Copy(*ray, templ.Position(), templ.Rotation(), templ.Parent());
        rays.push_back(&copy);
    }
    ray->SetActive(false);
}

void MysticAnimation::UpdateShader(float closeness) {
    if (!crystal)
        return;
    host::PropertyBlock block;
    block.SetFloat("_Active", closeness * closeness);
    crystal->SetPropertyBlock(block);
}

void MysticAnimation::Update() {
    const float now = static_cast<float>(time().time);
    const float dt = static_cast<float>(time().deltaTime);
    float closeness = 0.0f;
    if (obj && entity) {
        const host::Int2 off = obj->targetPos - entity->position;
        const int32_t n = std::abs(off.x) + std::abs(off.y);
        // Distances 0, 1, 2 and 3 or more give closeness 1, 0.67, 0.33 and 0, so the spin falls
        // from 90 degrees a second to none.
        closeness = 1.0f - static_cast<float>(std::clamp(n, 0, 3)) / 3.0f;
        if (n != lastDistance) {
            lastDistance = n;
            UpdateShader(closeness);
        }
    }
    if (crystal) {
        host::Transform& t = crystal->transform();
        host::Vec3 local = t.LocalPosition();
        local.y = 0.25f * std::cos(2.0f * now);
        t.SetLocalPosition(local);
    }
    rotY = std::fmod(rotY + closeness * dt * 90.0f, 360.0f);
    if (crystalSupport)
        crystalSupport->transform().SetLocalRotation(host::Euler(0.0f, rotY, 0.0f));

    const host::Vec3 here = transform().Position();
    for (size_t i = 0; i < rays.size() && i < parents.size(); ++i) {
        if (!parents[i])
            continue;
        const host::Vec3 v = here - parents[i]->transform().Position();
        host::Transform& r = rays[i]->transform();
        // Points local y along (v.x, -v.z): v = (2, 0, 0) gives -90 degrees, which turns y to +x,
        // and a length of 2.
        r.SetLocalRotation(host::Euler(0.0f, 0.0f, std::atan2(-v.z, v.x) * kDegreesPerRadian - 90.0f));
        r.SetLocalScale(host::Vec3(1.0f, glm::length(v), 1.0f));
    }
}

}  // namespace annelid
