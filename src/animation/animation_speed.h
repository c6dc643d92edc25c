#pragma once

#include <cstdint>

#include "host/core/field_codec.h"

namespace annelid {

// How fast the motion and machine animations catch up with the model. At
// Instant every glide, turn, stretch, shrink and beam reaches its end in the
// frame the model changes, so presentation never holds play back. Idle life
// (bobbing, blinking, butterflies, crystal spin) keeps its own pace.
enum class AnimationSpeed : int32_t {
    Normal = 0,
    Double = 1,
    Instant = 2,
};

// The setting for the whole program, kept with the other options.
class AnimationSpeedSetting {
public:
    static AnimationSpeed Get() { return speed_; }
    static void Set(AnimationSpeed speed) { speed_ = speed; }

    // The share of the remaining way that an ease of `rate` per second covers
    // in a frame of `deltaTime`, in [0, 1]; 1 at Instant.
    static float Ease(float rate, float deltaTime);
    // How long something authored to last `seconds` takes; 0 at Instant.
    static float Duration(float seconds);

private:
    static inline AnimationSpeed speed_ = AnimationSpeed::Normal;
};

}  // namespace annelid

HOST_ENUM_NAMES(annelid::AnimationSpeed, {"1x", annelid::AnimationSpeed::Normal},
                {"2x", annelid::AnimationSpeed::Double}, {"Instant", annelid::AnimationSpeed::Instant});
