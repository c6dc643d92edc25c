#include "host/ui/ui_hold_button.h"

#include <algorithm>

namespace host {

void UiHoldButton::OnPointerDown(const PointerEvent&) {
    if (held_)
        return;  // a second finger on a held button changes nothing
    held_ = true;
    onPress();
}

void UiHoldButton::OnPointerUp(const PointerEvent&) {
    if (!held_)
        return;
    held_ = false;
    onRelease();
}

void UiHoldButton::Draw(UiPainter& painter) {
    const UiBox& b = Box();
    const OverlayRect rect{b.x, b.y, b.width, b.height};
    painter.Fill(rect, held_ ? heldColor : color);
    painter.Outline(rect, std::max(1.0f, 3.0f * b.scaleY), Color{1.0f, 1.0f, 1.0f, 0.8f});
}

}  // namespace host
