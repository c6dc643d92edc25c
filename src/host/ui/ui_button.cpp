#include "host/ui/ui_button.h"

namespace host {

void UiButton::Draw(UiPainter& painter) {
    const UiBox& b = Box();
    const Color shown = pressed_ ? pressedColor : hovered_ ? hoverColor : color;
    painter.Fill({b.x, b.y, b.width, b.height}, shown);
}

}  // namespace host
