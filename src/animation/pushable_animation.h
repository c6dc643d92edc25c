#pragma once

#include <vector>

#include "animation/curve_field.h"
#include "animation/sound_player.h"
#include "host/core/component.h"
#include "host/core/curve.h"
#include "host/core/registry.h"
#include "world/entity.h"

namespace annelid {

// The motion of a pushable block: glides its object to the entity's cell,
// flattens and widens its model (the first child) by the way still to go, and
// plays the push sounds when a push starts.
class PushableAnimation : public host::Component {
public:
    Entity* entity = nullptr;
    // Way still to go -> horizontal stretch of the model.
    host::AnimationCurve curve = host::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    float lastDist = 0.0f;
    std::vector<ISoundPlayer*> players;

    static void Describe(host::ComponentFields<PushableAnimation>& f) {
        f.Field("curve", &PushableAnimation::curve).Field("players", &PushableAnimation::players);
    }

protected:
    void Start() override { entity = gameObject().GetComponent<Entity>(); }
    void Update() override;
};

}  // namespace annelid
