#pragma once

#include "host/core/component.h"
#include "host/core/registry.h"

namespace annelid {

// Marks a level object worth a worm's look, with the lid closings the worm
// shows while looking at it.
class VorbitLookTarget : public host::Component {
public:
    float eyeUP = 0.0f;
    float eyeDown = 0.0f;

    static void Describe(host::ComponentFields<VorbitLookTarget>& f) {
        f.Field("eyeUP", &VorbitLookTarget::eyeUP).Field("eyeDown", &VorbitLookTarget::eyeDown);
    }
};

}  // namespace annelid
