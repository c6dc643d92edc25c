#include "host/ui/ui_toggle.h"

#include <algorithm>

namespace host {

void UiToggle::SetIsOn(bool on) {
    if (on == isOn_)
        return;
    isOn_ = on;
    onValueChanged(on);
}

void UiToggle::Draw(UiPainter& painter) {
    const UiBox& b = Box();
    const OverlayRect rect{b.x, b.y, b.width, b.height};
    painter.Fill(rect, color);
    const float frame = std::max(1.0f, 2.0f * b.scaleY);
    painter.Outline(rect, frame, frameColor);
    if (isOn_) {
        const float inset = std::min(b.width, b.height) * 0.22f;
        painter.Fill({b.x + inset, b.y + inset, b.width - 2.0f * inset, b.height - 2.0f * inset}, checkColor);
    }
}

}  // namespace host
