#pragma once

#include <cstdint>
#include <vector>

#include "animation/power_animation_listener.h"
#include "host/core/game_object.h"
#include "host/render/renderer.h"
#include "power/power_transmitter_mystic.h"
#include "world/entity.h"

namespace annelid {

// A crystal: glows and spins faster the nearer it stands to its target cell,
// floats gently, and stretches a ray to each of its parent crystals.
class MysticAnimation : public PowerAnimationListener {
public:
    PowerTransmitterMystic* obj = nullptr;
    std::vector<PowerTransmitterMystic*> parents;
    Entity* entity = nullptr;
    std::vector<host::GameObject*> rays;
    host::GameObject* ray = nullptr;
    host::Renderer* crystal = nullptr;
    host::GameObject* crystalSupport = nullptr;
    float rotY = 0.0f;
    int32_t lastDistance = -1;

    static void Describe(host::ComponentFields<MysticAnimation>& f) {
        DescribeListener(f);
        f.Field("parents", &MysticAnimation::parents)
            .Field("ray", &MysticAnimation::ray)
            .Field("crystal", &MysticAnimation::crystal)
            .Field("crystalSupport", &MysticAnimation::crystalSupport);
    }

    void OnPowered(bool) override {}
    // "_Active" of the crystal = closeness squared.
    void UpdateShader(float closeness);

protected:
    void OnStart() override;
    void Update() override;
};

}  // namespace annelid
