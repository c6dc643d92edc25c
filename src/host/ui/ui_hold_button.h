#pragma once

#include "host/core/multicast.h"
#include "host/ui/ui_pointer.h"
#include "host/ui/ui_widget.h"

namespace host {

// An on-screen button that acts while held, for touch screens: `onPress` when
// a pointer goes down on it, `onRelease` when that pointer lifts (wherever it
// is by then, or when the touch is cancelled). The repeat schedule is the
// listener's; Held() says whether to run it.
class UiHoldButton : public UiWidget, public IPointerHandler {
public:
    Color heldColor{1.0f, 0.85f, 0.4f, 1.0f};
    Multicast<> onPress;
    Multicast<> onRelease;

    bool Held() const { return held_; }

    void Draw(UiPainter& painter) override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;

private:
    bool held_ = false;
};

}  // namespace host
