#include "tween/steps_transf.h"

#include <algorithm>

namespace annelid::tween::steps::transf {

namespace {

float Eased(const Ease& transition, float t) {
    return std::clamp(transition ? transition(t) : t, 0.0f, 1.0f);
}

}  // namespace

void TweenVectorTo::Update(float t) {
    SetVector3(glm::mix(start, end, Eased(transition, t)));
}

void TweenRotateTo::Update(float t) {
    const float k = Eased(transition, t);
    // q and -q are the same rotation; blending towards the nearer one keeps the turn short.
    const host::Quat to = glm::dot(start, end) < 0.0f ? -end : end;
    const host::Quat blended = start * (1.0f - k) + to * k;
    target->SetRotation(glm::normalize(blended));
}

}  // namespace annelid::tween::steps::transf
