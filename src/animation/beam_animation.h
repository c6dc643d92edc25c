#pragma once

#include <cstdint>
#include <vector>

#include "animation/power_animation_listener.h"
#include "host/core/game_object.h"
#include "power/laser_transmission.h"
#include "world/entity.h"

namespace annelid {

// The beams of a laser transmission: one beam object per direction, each
// stretched towards the distance its beam ran while the node is powered, and
// drawn in to nothing while it is not.
class BeamAnimation : public PowerAnimationListener {
public:
    Entity* entity = nullptr;
    host::GameObject* prefabSide = nullptr;
    host::GameObject* prefabLaser = nullptr;
    LaserTransmission* transmission = nullptr;
    std::vector<host::GameObject*> lasersObj;
    std::vector<int32_t> distances;
    std::vector<float> dists;

    static void Describe(host::ComponentFields<BeamAnimation>& f) {
        DescribeListener(f);
        f.Field("prefabSide", &BeamAnimation::prefabSide).Field("prefabLaser", &BeamAnimation::prefabLaser);
    }

    void OnPowered(bool state) override;
    // Makes each direction's beam and side from the templates, once. Creation
    // does it for templates set beforehand; whoever supplies them afterwards
    // calls it.
    void PlaceBeams();

protected:
    void Awake() override;
    void OnStart() override {}
    void Update() override;

private:
    bool placed_ = false;
};

}  // namespace annelid
