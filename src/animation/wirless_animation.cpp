/*
 * Shows a wireless link's power as a blob, bolts and two sounds. OnPowered refreshes points, and
 * Update then stretches bolt i of wireless towards entry i of points, so the two lists are matched
 * by index. The bolt list only grows after OnStart, and bolts beyond the partner count are drawn
 * back to the template.
 */
#include "animation/wirless_animation.h"

#include <cmath>

#include "host/core/math.h"
#include "host/core/scene.h"

namespace annelid {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

void WirlessAnimation::OnStart() {
    powerWireless = gameObject().GetComponent<WirelessTransmission>();
    wireless.clear();
    // The template doubles as the first bolt, so copies are needed only from the second partner
    // on.
    if (wireBolt)
        wireless.push_back(wireBolt);
    if (wireBlob)
        wireBlob->SetActive(false);
    UpdateAudioVolume(false);
}

void WirlessAnimation::OnPowered(bool state) {
    if (state) {
        UpdatePoints();
    } else {
        points.reset();
    }
    if (wireBlob)
        wireBlob->SetActive(state);
    // Comes after points is updated, because the bolt sound depends on whether there is a partner.
    UpdateAudioVolume(state);
}

void WirlessAnimation::UpdatePoints() {
    // No points at all means no power to send; an empty list means powered without partners, where
    // the blob sounds and the bolt stays silent.
    if (!transmitter || !powerWireless || !transmitter->CanTransferPower()) {
        points.reset();
        return;
    }
    points.emplace();
    for (PowerTransmitter* partner : powerWireless->GetWirelesNeigh())
        points->emplace_back(partner);
    if (!wireBolt)
        return;
    host::Transform& templ = wireBolt->transform();
    while (wireless.size() < points->size()) {
        host::GameObject& copy = wireBolt->scene().Copy(*wireBolt, templ.Position(),
                                                        host::Quat(1.0f, 0.0f, 0.0f, 0.0f), templ.Parent());
        wireless.push_back(&copy);
    }
}

void WirlessAnimation::UpdateAudioVolume(bool active) {
    const bool shown = active && !(entity && entity->completed);
    if (blob)
        blob->Play(shown ? 1.0f : 0.0f);
    if (bolt)
        bolt->Play(shown && points && !points->empty() ? 1.0f : 0.0f);
}

void WirlessAnimation::Update() {
    if (!wireBolt || (entity && entity->completed))
        return;
    const host::Vec3 home = wireBolt->transform().Position();
    for (size_t i = 0; i < wireless.size(); ++i) {
        host::Vec3 target = home;
        if (points && i < points->size()) {
            if (PowerTransmitter* partner = (*points)[i].Get())
                target = partner->transform().Position();
        }
        host::Transform& b = wireless[i]->transform();
        const host::Vec3 v = target - b.Position();
        const float m = glm::length(v);
        // Only x and z steer the bolt: a partner at (0, 0, -2) gives -90 + 90, a yaw of 0.
        b.SetRotation(host::Euler(-90.0f, std::atan2(v.z, -v.x) * kDegreesPerRadian + 90.0f, 0.0f));
        // Length follows the distance while thickness stops at 1: 3 away gives (1, 3, 1), 0.5 away
        // gives 0.5 on each axis, and at home the bolt vanishes.
        b.SetLocalScale(host::Vec3(host::Clamp01(m), m, host::Clamp01(m)));
    }
}

}  // namespace annelid
