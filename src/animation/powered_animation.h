#pragma once

#include <vector>

#include "animation/power_animation_listener.h"
#include "host/core/game_object.h"
#include "host/core/life.h"
#include "host/render/renderer.h"

namespace annelid {

// Shows a node's state on its looks: "_Active" is 1 while powered, else 0, on
// every renderer under `target` and on the one on this object.
class PoweredAnimation : public PowerAnimationListener {
public:
    host::GameObject* target = nullptr;
    std::vector<host::Ref<host::Renderer>> targets;

    static void Describe(host::ComponentFields<PoweredAnimation>& f) {
        DescribeListener(f);
        f.Field("target", &PoweredAnimation::target);
    }

    void OnPowered(bool state) override;

protected:
    void OnStart() override;
};

}  // namespace annelid
