#include "host/ui/ui_image.h"

#include <algorithm>

namespace host {

void UiImage::Draw(UiPainter& painter) {
    const UiBox& b = Box();
    const OverlayRect rect{b.x, b.y, b.width, b.height};
    if (texture)
        painter.Image(*texture, rect, uv, color);
    else
        painter.Fill(rect, color);
    if (outlineWidth > 0.0f && outlineColor.a > 0.0f)
        painter.Outline(rect, std::max(1.0f, outlineWidth * b.scaleY), outlineColor);
}

}  // namespace host
