#pragma once

#include <vector>

#include "actions/action_views.h"
#include "animation/power_animation_listener.h"
#include "animation/sound_player.h"
#include "host/core/game_object.h"
#include "world/entity.h"

namespace annelid {

// The destroying laser's beam: as long as the laser reaches (a short stub
// while it is on but blocked at once), thickening as it grows, with its hum
// at a volume that follows the reach. A destroyed laser shows nothing and is
// silent.
class LaserAnimation : public PowerAnimationListener {
public:
    host::GameObject* laser = nullptr;
    std::vector<host::GameObject*> shape;
    ILaserActionView* actionLaser = nullptr;
    float distance = 0.0f;
    float angle = 0.0f;
    float extend = 1.0f;
    float current = 0.0f;
    ISoundPlayer* laserEffect = nullptr;
    bool active = false;

    static void Describe(host::ComponentFields<LaserAnimation>& f) {
        DescribeListener(f);
        f.Field("laser", &LaserAnimation::laser)
            .Field("shape", &LaserAnimation::shape)
            .Field("laserEffect", &LaserAnimation::laserEffect);
    }

    // The value at `value` of the straight line through (a1, k1) and (a2, k2).
    static float Afim(float a1, float k1, float a2, float k2, float value);

    void OnPowered(bool state) override;

protected:
    void OnStart() override;
    void Update() override;

private:
    Entity* entity_ = nullptr;
};

}  // namespace annelid
