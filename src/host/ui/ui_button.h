#pragma once

#include "host/core/multicast.h"
#include "host/ui/ui_pointer.h"
#include "host/ui/ui_widget.h"

namespace host {

// A button drawn in `color`, `hoverColor` under the mouse and `pressedColor`
// while held; `onClick` fires when a pointer goes down and up on it. Its
// label is a UiText child.
class UiButton : public UiWidget, public IPointerHandler {
public:
    Color hoverColor{0.85f, 0.9f, 1.0f, 1.0f};
    Color pressedColor{0.65f, 0.7f, 0.8f, 1.0f};
    Multicast<> onClick;

    bool Hovered() const { return hovered_; }
    bool Pressed() const { return pressed_; }

    void Draw(UiPainter& painter) override;
    void OnPointerEnter(const PointerEvent&) override { hovered_ = true; }
    void OnPointerExit(const PointerEvent&) override { hovered_ = false; }
    void OnPointerDown(const PointerEvent&) override { pressed_ = true; }
    void OnPointerUp(const PointerEvent&) override { pressed_ = false; }
    void OnPointerClick(const PointerEvent&) override { onClick(); }

private:
    bool hovered_ = false;
    bool pressed_ = false;
};

}  // namespace host
