#pragma once

#include <optional>
#include <vector>

#include "animation/power_animation_listener.h"
#include "animation/sound_player.h"
#include "host/core/game_object.h"
#include "host/core/life.h"
#include "power/wireless_transmission.h"
#include "world/entity.h"

namespace annelid {

// A wireless link: while powered, a glowing blob and one bolt to each partner
// it reaches, each bolt stretched from the link to its partner every frame;
// bolts left without a partner shrink onto the template. The blob and bolt
// sounds follow.
class WirlessAnimation : public PowerAnimationListener {
public:
    Entity* entity = nullptr;
    host::GameObject* wireBolt = nullptr;
    host::GameObject* wireBlob = nullptr;
    std::vector<host::GameObject*> wireless;
    // None while unpowered.
    std::optional<std::vector<host::Ref<PowerTransmitter>>> points;
    WirelessTransmission* powerWireless = nullptr;
    ISoundPlayer* blob = nullptr;
    ISoundPlayer* bolt = nullptr;

    static void Describe(host::ComponentFields<WirlessAnimation>& f) {
        DescribeListener(f);
        f.Field("wireBolt", &WirlessAnimation::wireBolt)
            .Field("wireBlob", &WirlessAnimation::wireBlob)
            .Field("blob", &WirlessAnimation::blob)
            .Field("bolt", &WirlessAnimation::bolt);
    }

    void OnPowered(bool state) override;
    // The partners reached now, with a bolt for each (bolts are never removed).
    void UpdatePoints();
    void UpdateAudioVolume(bool active);

protected:
    void Awake() override { entity = gameObject().GetComponent<Entity>(); }
    void OnStart() override;
    void Update() override;
};

}  // namespace annelid
