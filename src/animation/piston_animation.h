#pragma once

#include <vector>

#include "actions/action_views.h"
#include "animation/power_animation_listener.h"
#include "animation/sound_player.h"
#include "host/core/game_object.h"
#include "world/entity.h"

namespace annelid {

// A piston: its part slides out while the pushing action is expanded and back
// while it is not, with one sound per change (volume 1 out, 0 back in).
class PistonAnimation : public PowerAnimationListener {
public:
    host::GameObject* pistonPart = nullptr;
    std::vector<host::GameObject*> bases;
    IPushBodiesView* pushBodies = nullptr;
    float distance = 0.0f;
    float currentDistance = 0.0f;
    Entity* entity = nullptr;
    host::Vec3 direction{0.0f};
    ISoundPlayer* player = nullptr;
    bool wasExpanded = false;

    static void Describe(host::ComponentFields<PistonAnimation>& f) {
        DescribeListener(f);
        f.Field("pistonPart", &PistonAnimation::pistonPart)
            .Field("bases", &PistonAnimation::bases)
            .Field("player", &PistonAnimation::player);
    }

    void OnPowered(bool) override {}

protected:
    void OnStart() override;
    void Update() override;
};

}  // namespace annelid
