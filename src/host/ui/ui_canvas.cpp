#include "host/ui/ui_canvas.h"

#include <algorithm>

namespace host {

float UiCanvas::ScaleFor(int width, int height) const {
    const float w = static_cast<float>(std::max(width, 1)), h = static_cast<float>(std::max(height, 1));
    const float rw = std::max(referenceSize.x, 1.0f), rh = std::max(referenceSize.y, 1.0f);
    switch (scaleMode) {
        case CanvasScaleMode::ShortSide:
            return std::min(w, h) / std::min(rw, rh);
        case CanvasScaleMode::Shrink:
            return std::min(w / rw, h / rh);
        case CanvasScaleMode::Expand:
            return std::max(w / rw, h / rh);
        case CanvasScaleMode::ConstantPixel:
            break;
    }
    return 1.0f;
}

}  // namespace host
