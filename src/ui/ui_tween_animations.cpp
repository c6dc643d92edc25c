#include "ui/ui_tween_animations.h"

#include "host/core/transform.h"
#include "tween/tw_ease.h"

namespace annelid {

namespace {

// `degrees` about `axis`, applied after `start`.
host::Quat Turned(host::Quat start, float degrees, host::Vec3 axis) {
    return host::AngleAxis(degrees, axis) * start;
}

}  // namespace

void UITweenAnimations::SpinLogo(tween::TweenTransformContainer& container, host::Transform& obj, float wait,
                                 float spinTime) {
    const host::Quat r0 = obj.Rotation();
    const host::Vec3 forward = obj.Forward();
    container.TWait(wait);
    for (int quarter = 1; quarter <= 4; ++quarter)
        container.ToRotation(Turned(r0, 90.0f * static_cast<float>(quarter), forward), spinTime / 4.0f,
                             tween::TwEase::linear);
}

void UITweenAnimations::SnapLogo(tween::TweenTransformContainer& container, host::Transform& obj, float wait,
                                 float snapTime) {
    const host::Quat r0 = obj.Rotation();
    const host::Vec3 forward = obj.Forward();
    const float leg = snapTime / 3.0f;
    container.TWait(wait)
        .ToRotation(Turned(r0, -30.0f, forward), leg, tween::TwEase::EaseInOutQuad)
        .ToRotation(Turned(r0, 30.0f, forward), leg, tween::TwEase::EaseInOutQuad)
        .ToRotation(r0, leg, tween::TwEase::EaseInOutQuad);
}

void UITweenAnimations::SpinLogo2(tween::TweenTransformContainer& container, host::Transform& obj, float wait,
                                  float snapTime, float angle) {
    const host::Quat end = Turned(obj.Rotation(), angle, obj.Right());
    container.TWait(wait).ToRotation(end, snapTime, tween::TwEase::EaseInOutQuad);
}

void UITweenAnimations::ClickButton(tween::TweenTransformContainer& container, float wait, float clickTime) {
    container.TWait(wait)
        .ToScale(host::Vec3(1.1f), clickTime, tween::TwEase::linear)
        .ToScale(host::Vec3(1.0f), clickTime, tween::TwEase::linear);
}

void UITweenAnimations::FadeButton(tween::TweenMaskableGraphicContainer& container, float wait,
                                   float clickTime) {
    container.ToAlpha(0.0f, 0.0f)
        .TWait(wait)
        .ToAlpha(1.0f, clickTime, tween::TwEase::linear)
        .ToAlpha(0.0f, clickTime, tween::TwEase::linear);
}

}  // namespace annelid
