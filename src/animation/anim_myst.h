#pragma once

#include <cmath>

#include "host/core/component.h"
#include "host/core/transform.h"

namespace annelid {

// Bobs its object gently up and down on the game clock.
class AnimMyst : public host::Component {
protected:
    void Update() override {
        host::Vec3 local = transform().LocalPosition();
        local.y = 0.05f * std::cos(2.0f * static_cast<float>(time().time));
        transform().SetLocalPosition(local);
    }
};

}  // namespace annelid
