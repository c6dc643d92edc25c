#include "tween/tw_ease.h"

namespace annelid::tween::TwEase {

float linear(float t) {
    return t;
}

float EaseInQuad(float t) {
    return t * t;
}

float EaseOutQuad(float t) {
    return (2.0f - t) * t;
}

float EaseInOutQuad(float t) {
    return t < 0.5f ? 2.0f * t * t : (4.0f - 2.0f * t) * t - 1.0f;
}

}  // namespace annelid::tween::TwEase
