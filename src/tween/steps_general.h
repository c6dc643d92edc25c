#pragma once

#include <functional>

#include "tween/tween_step.h"

// Steps that touch no target.
namespace annelid::tween::steps::general {

// Only takes time.
class TweenWait : public ITweenStep {
public:
    explicit TweenWait(float duration) : duration(duration) {}
    float duration;

    void Update(float) override {}
    void Start() override {}
    void End() override {}
    float GetDuration() override { return duration; }
};

// Calls `action` when the chain reaches it; it takes no time, so the action
// runs in the frame the step before it ends.
class TweenAction : public ITweenStep {
public:
    explicit TweenAction(std::function<void()> action) : action(std::move(action)) {}
    std::function<void()> action;

    void Update(float) override {}
    void Start() override {}
    void End() override {
        if (action)
            action();
    }
    float GetDuration() override { return 0.0f; }
};

// The base of steps that take no time.
class TweenImmediate : public ITweenStep {
public:
    float GetDuration() override { return 0.0f; }
    void End() override {}
    void Start() override {}
    void Update(float) override {}
};

}  // namespace annelid::tween::steps::general
