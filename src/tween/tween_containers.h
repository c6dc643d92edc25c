#pragma once

#include "host/core/life.h"
#include "host/core/math.h"
#include "tween/steps_maskable.h"
#include "tween/tween_general_container.h"

namespace host {
class GameObject;
class SkinnedMeshRenderer;
class Transform;
}  // namespace host

namespace annelid::tween {

// A chain on a transform: scale, position and rotation steps.
class TweenTransformContainer : public TweenGeneralContainer<TweenTransformContainer> {
public:
    explicit TweenTransformContainer(host::Transform& target);
    host::Transform* target;

    TweenTransformContainer& ToScale(host::Vec3 scale, float duration, Ease ease = {});
    TweenTransformContainer& ToPosition(host::Vec3 pos, float duration, Ease ease = {});
    TweenTransformContainer& ToRotation(host::Quat rotation, float duration, Ease ease = {});
    bool Destroyed() const override { return !object_.Alive(); }

private:
    host::Ref<host::GameObject> object_;
};

// A chain on a user-interface graphic: fades.
class TweenMaskableGraphicContainer : public TweenGeneralContainer<TweenMaskableGraphicContainer> {
public:
    explicit TweenMaskableGraphicContainer(MaskableGraphic target);
    MaskableGraphic target;

    TweenMaskableGraphicContainer& ToAlpha(float value, float duration, Ease t = {});
    bool Destroyed() const override { return life_.expired(); }

private:
    std::weak_ptr<const bool> life_;
};

// A chain on a skinned mesh: blend-shape weights.
class TweenSkinnedMeshContainer : public TweenGeneralContainer<TweenSkinnedMeshContainer> {
public:
    explicit TweenSkinnedMeshContainer(host::SkinnedMeshRenderer& target);
    host::SkinnedMeshRenderer* target;

    // `value` runs 0..1, the renderer's weights 0..100.
    TweenSkinnedMeshContainer& ToBlendShape(int shape, float value, float duration, Ease t = {});
    bool Destroyed() const override { return !renderer_.Alive(); }

private:
    host::Ref<host::SkinnedMeshRenderer> renderer_;
};

}  // namespace annelid::tween
