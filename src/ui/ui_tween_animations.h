#pragma once

#include "tween/tween_containers.h"

namespace host {
class Transform;
}

namespace annelid {

// Canned chains for on-screen buttons and the tutorials, appended to a chain
// the caller made. Target rotations are taken from `obj` when the function is
// called: its world rotation and its forward and right axes at that moment.
class UITweenAnimations {
public:
    // One full turn about forward. A half turn has no shorter way round, so
    // the turn is written as four quarters: it always goes on the same way.
    static void SpinLogo(tween::TweenTransformContainer& container, host::Transform& obj, float wait,
                         float spinTime);
    // A shake about forward: -30 degrees, +30 degrees, back, each a third of `snapTime`.
    static void SnapLogo(tween::TweenTransformContainer& container, host::Transform& obj, float wait,
                         float snapTime);
    // A turn of `angle` degrees about the right axis.
    static void SpinLogo2(tween::TweenTransformContainer& container, host::Transform& obj, float wait,
                          float snapTime, float angle);
    static void ClickButton(tween::TweenTransformContainer& container, float wait, float clickTime);
    // Hidden at once (before the wait), then shown and hidden again.
    static void FadeButton(tween::TweenMaskableGraphicContainer& container, float wait, float clickTime);
};

}  // namespace annelid
