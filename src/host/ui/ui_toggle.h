#pragma once

#include "host/core/multicast.h"
#include "host/ui/ui_pointer.h"
#include "host/ui/ui_widget.h"

namespace host {

// A check box: a click flips it. `onValueChanged` fires on every change, by
// the pointer or by SetIsOn, and not when the value stays the same.
class UiToggle : public UiWidget, public IPointerHandler {
public:
    Color checkColor{0.2f, 0.8f, 0.4f, 1.0f};
    Color frameColor{0.9f, 0.9f, 0.95f, 1.0f};
    Multicast<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);

    void Draw(UiPainter& painter) override;
    void OnPointerClick(const PointerEvent&) override { SetIsOn(!isOn_); }

private:
    bool isOn_ = false;
};

}  // namespace host
