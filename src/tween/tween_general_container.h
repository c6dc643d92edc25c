#pragma once

#include <functional>
#include <memory>

#include "tween/steps_general.h"
#include "tween/tw_ease.h"
#include "tween/tween_container.h"

namespace annelid::tween {

// The builders every chain has. `T` is the concrete chain, so that a chain is
// written as one expression: Tween(target).TWait(0.5f).ToScale(...).
template <class T>
class TweenGeneralContainer : public TweenContainer {
public:
    T& TWait(float duration) {
        AddTween(std::make_unique<steps::general::TweenWait>(duration));
        return Self();
    }
    T& TAction(std::function<void()> action) {
        AddTween(std::make_unique<steps::general::TweenAction>(std::move(action)));
        return Self();
    }
    static Ease transition(Ease ease) { return ease ? std::move(ease) : Ease(TwEase::linear); }

protected:
    using TweenContainer::TweenContainer;
    T& Self() { return static_cast<T&>(*this); }
};

}  // namespace annelid::tween
