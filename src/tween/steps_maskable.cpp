#include "tween/steps_maskable.h"

#include <algorithm>

#include "host/render/renderer.h"

namespace annelid::tween::steps::maskable {

namespace {

float Eased(const Ease& ease, float t) {
    return std::clamp(ease ? ease(t) : t, 0.0f, 1.0f);
}

float Mix(float from, float to, float k) {
    return from + (to - from) * k;
}

}  // namespace

void ToAlpha::Start() {
    startColor = target.getColor();
    toColor = startColor;
    toColor.a = alpha;
}

void ToAlpha::Update(float t) {
    const float k = Eased(ease, t);
    target.setColor({Mix(startColor.r, toColor.r, k), Mix(startColor.g, toColor.g, k),
                     Mix(startColor.b, toColor.b, k), Mix(startColor.a, toColor.a, k)});
}

void ToBlendShape::Start() {
    before = target->GetBlendShapeWeight(shape);
}

void ToBlendShape::Update(float t) {
    target->SetBlendShapeWeight(shape, Mix(before, value, Eased(ease, t)));
}

void ToBlendShape::End() {
    target->SetBlendShapeWeight(shape, value);
}

}  // namespace annelid::tween::steps::maskable
