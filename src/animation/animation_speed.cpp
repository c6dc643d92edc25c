/*
 * Scales eases and durations by the chosen speed.
 */
#include "animation/animation_speed.h"

#include "host/core/math.h"

namespace annelid {

namespace {

float Factor(AnimationSpeed speed) {
    return speed == AnimationSpeed::Double ? 2.0f : 1.0f;
}

}  // namespace

float AnimationSpeedSetting::Ease(float rate, float deltaTime) {
    if (speed_ == AnimationSpeed::Instant)
        return 1.0f;
    // At Double, a rate of 20 over 0.02 s gives 20 * 0.02 * 2 = 0.8; the clamp keeps long frames
    // from overshooting.
    return host::Clamp01(rate * deltaTime * Factor(speed_));
}

float AnimationSpeedSetting::Duration(float seconds) {
    if (speed_ == AnimationSpeed::Instant)
        return 0.0f;
    return seconds / Factor(speed_);
}

}  // namespace annelid
