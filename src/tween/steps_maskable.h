#pragma once

#include <functional>
#include <memory>

#include "host/core/math.h"
#include "tween/tw_ease.h"
#include "tween/tween_step.h"

namespace host {
class Component;
class SkinnedMeshRenderer;
}  // namespace host

namespace annelid::tween {

// A user-interface graphic as a fade sees it: the component that draws it
// (for its scene and its life) and its colour. Drawn widgets come as they are
// (Tween(host::UiWidget&)); anything else with a tint, such as the menus'
// plain widget state, is handed over as these three.
struct MaskableGraphic {
    host::Component* owner = nullptr;
    std::function<host::Color()> getColor;
    std::function<void(host::Color)> setColor;
};

}  // namespace annelid::tween

// Steps that fade a graphic or morph a mesh.
namespace annelid::tween::steps::maskable {

// Takes the graphic's alpha from where it is to `alpha`, keeping its colour.
class ToAlpha : public ITweenStep {
public:
    ToAlpha(float alpha, float duration, MaskableGraphic target, Ease ease)
        : alpha(alpha), duration(duration), target(std::move(target)), ease(std::move(ease)) {}
    float alpha;
    float duration;
    MaskableGraphic target;
    Ease ease;
    host::Color toColor;
    host::Color startColor;

    void Update(float t) override;
    void Start() override;
    void End() override { target.setColor(toColor); }
    float GetDuration() override { return duration; }
};

// Takes one blend-shape weight (0..100) from where it is to `value`.
class ToBlendShape : public ITweenStep {
public:
    ToBlendShape(int shape, float value, float duration, host::SkinnedMeshRenderer& target, Ease ease)
        : value(value), shape(shape), duration(duration), target(&target), ease(std::move(ease)) {}
    float value;
    float before = 0.0f;
    int shape;
    float duration;
    host::SkinnedMeshRenderer* target;
    Ease ease;

    void Update(float t) override;
    void Start() override;
    void End() override;
    float GetDuration() override { return duration; }
};

}  // namespace annelid::tween::steps::maskable
