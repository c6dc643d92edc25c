#pragma once

#include "host/core/math.h"
#include "host/core/transform.h"
#include "tween/tw_ease.h"
#include "tween/tween_step.h"

// Steps that move, scale and turn a transform. Each takes its start value from
// the target when it starts, so a chain continues from wherever the step
// before it left the target.
namespace annelid::tween::steps::transf {

// A step on a transform that lasts `duration`.
class TweenDuration : public ITweenStep {
public:
    TweenDuration(float duration, host::Transform& target) : duration(duration), target(&target) {}
    float duration;
    host::Transform* target;

    float GetDuration() override { return duration; }
    void End() override {}
    void Start() override {}
    void Update(float) override {}
};

// Takes one vector value of the target from where it is to `end`.
class TweenVectorTo : public TweenDuration {
public:
    TweenVectorTo(float duration, host::Transform& target, host::Vec3 end, Ease transition)
        : TweenDuration(duration, target), end(end), transition(std::move(transition)) {}
    host::Vec3 start{0.0f};
    host::Vec3 end;
    Ease transition;

    void End() override { SetVector3(end); }
    void Start() override { start = GetVector3(); }
    void Update(float t) override;

    virtual host::Vec3 GetVector3() = 0;
    virtual void SetVector3(host::Vec3 value) = 0;
};

// The local scale.
class TweenScaleTo : public TweenVectorTo {
public:
    using TweenVectorTo::TweenVectorTo;
    host::Vec3 GetVector3() override { return target->LocalScale(); }
    void SetVector3(host::Vec3 value) override { target->SetLocalScale(value); }
};

// The world position.
class TweenPosTo : public TweenVectorTo {
public:
    using TweenVectorTo::TweenVectorTo;
    host::Vec3 GetVector3() override { return target->Position(); }
    void SetVector3(host::Vec3 value) override { target->SetPosition(value); }
};

// The world rotation, by normalised interpolation along the shorter arc. Its
// End sets nothing: with a duration the last update already applied progress 1.
class TweenRotateTo : public TweenDuration {
public:
    TweenRotateTo(float duration, host::Transform& target, host::Quat end, Ease transition)
        : TweenDuration(duration, target), end(end), transition(std::move(transition)) {}
    host::Quat start{1.0f, 0.0f, 0.0f, 0.0f};
    host::Quat end;
    Ease transition;

    void Start() override { start = target->Rotation(); }
    void Update(float t) override;
};

}  // namespace annelid::tween::steps::transf
