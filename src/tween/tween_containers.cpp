#include "tween/tween_containers.h"

#include "host/core/game_object.h"
#include "host/render/renderer.h"
#include "tween/steps_maskable.h"
#include "tween/steps_transf.h"

namespace annelid::tween {

TweenTransformContainer::TweenTransformContainer(host::Transform& target)
    : TweenGeneralContainer(target.gameObject().scene()), target(&target), object_(&target.gameObject()) {}

TweenTransformContainer& TweenTransformContainer::ToScale(host::Vec3 scale, float duration, Ease ease) {
    AddTween(
        std::make_unique<steps::transf::TweenScaleTo>(duration, *target, scale, transition(std::move(ease))));
    return *this;
}

TweenTransformContainer& TweenTransformContainer::ToPosition(host::Vec3 pos, float duration, Ease ease) {
    AddTween(
        std::make_unique<steps::transf::TweenPosTo>(duration, *target, pos, transition(std::move(ease))));
    return *this;
}

TweenTransformContainer& TweenTransformContainer::ToRotation(host::Quat rotation, float duration, Ease ease) {
    AddTween(std::make_unique<steps::transf::TweenRotateTo>(duration, *target, rotation,
                                                            transition(std::move(ease))));
    return *this;
}

TweenMaskableGraphicContainer::TweenMaskableGraphicContainer(MaskableGraphic target)
    : TweenGeneralContainer(target.owner->scene()),
      target(std::move(target)),
      life_(this->target.owner->Life()) {}

TweenMaskableGraphicContainer& TweenMaskableGraphicContainer::ToAlpha(float value, float duration, Ease t) {
    AddTween(std::make_unique<steps::maskable::ToAlpha>(value, duration, target, transition(std::move(t))));
    return *this;
}

TweenSkinnedMeshContainer::TweenSkinnedMeshContainer(host::SkinnedMeshRenderer& target)
    : TweenGeneralContainer(target.scene()), target(&target), renderer_(&target) {}

TweenSkinnedMeshContainer& TweenSkinnedMeshContainer::ToBlendShape(int shape, float value, float duration,
                                                                   Ease t) {
    AddTween(std::make_unique<steps::maskable::ToBlendShape>(shape, value * 100.0f, duration, *target,
                                                             transition(std::move(t))));
    return *this;
}

}  // namespace annelid::tween
