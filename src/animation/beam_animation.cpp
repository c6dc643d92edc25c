/*
 * Shows each direction of a laser transmission as a copied object scaled along its length. Awake
 * sizes the arrays and tries to place the copies, OnPowered stores the target distances, and
 * Update eases the drawn lengths towards them. The arrays share the index of the transmission's
 * directions.
 */
#include "animation/beam_animation.h"

#include <cmath>

#include "animation/animation_speed.h"
#include "host/core/math.h"
#include "host/core/scene.h"

namespace annelid {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

// An active copy of `prefab` beside it, at the parent's origin and turned
// about the parent's z axis by `degrees`.
host::GameObject* Place(host::GameObject* prefab, float degrees) {
    if (!prefab)
        return nullptr;
    host::Transform* parent = prefab->transform().Parent();
    host::GameObject& copy = prefab->scene().Copy(*prefab, parent);
    copy.transform().SetLocalPositionAndRotation(host::Vec3(0.0f), host::Euler(0.0f, 0.0f, degrees));
    copy.SetActive(true);
    return &copy;
}

}  // namespace

void BeamAnimation::Awake() {
    entity = gameObject().GetComponent<Entity>();
    transmission = gameObject().GetComponent<LaserTransmission>();
    if (!transmission)
        return;
    const size_t beams = transmission->directions.size();
    lasersObj.assign(beams, nullptr);
    distances.assign(beams, 0);
    dists.assign(beams, 0.0f);
    PlaceBeams();
}

void BeamAnimation::PlaceBeams() {
    // With both templates missing this returns before the flag is set, so a later call can still
    // place the beams.
    if (placed_ || !transmission || (!prefabLaser && !prefabSide))
        return;
    placed_ = true;
    for (size_t i = 0; i < lasersObj.size(); ++i) {
        const host::Int2 d = transmission->directions[i];
        // Grid y is negated before the angle is taken: direction (1, 0) gives 0 + 90 = 90 degrees,
        // and (0, 1) gives -90 + 90 = 0.
        const float angle = std::atan2(-static_cast<float>(d.y), static_cast<float>(d.x)) * kDegreesPerRadian;
        lasersObj[i] = Place(prefabLaser, angle + 90.0f);
        Place(prefabSide, angle + 90.0f);
    }
}

void BeamAnimation::OnPowered(bool state) {
    for (size_t i = 0; i < distances.size(); ++i) {
        // Without power, or with no target recorded at this index, the distance becomes 0 and
        // Update draws the beam in.
        const bool known = state && transmission && i < transmission->lastTargets.size();
        distances[i] = known ? transmission->lastTargets[i] : 0;
    }
}

void BeamAnimation::Update() {
    if (!transmission || (entity && entity->completed))
        return;
    const float ease = AnimationSpeedSetting::Ease(20.0f, static_cast<float>(time().deltaTime));
    for (size_t i = 0; i < dists.size() && i < transmission->directions.size(); ++i) {
        const host::Int2 d = transmission->directions[i];
        // The distance counts steps of the direction, so (1, 1) over 3 steps is about 1.414 * 3 =
        // 4.24 long.
        const float length =
            std::sqrt(static_cast<float>(d.x * d.x + d.y * d.y)) * static_cast<float>(distances[i]);
        dists[i] = host::Lerp(dists[i], length, ease);
        if (lasersObj[i])
            lasersObj[i]->transform().SetLocalScale(host::Vec3(1.0f, dists[i], 1.0f));
    }
}

}  // namespace annelid
