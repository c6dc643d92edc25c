#pragma once

#include "host/core/component.h"
#include "host/core/math.h"

namespace host {

// How a canvas's reference units become pixels.
enum class CanvasScaleMode {
    ShortSide,      // the short side of the screen spans the short side of the reference size:
                    // a 1280x720 reference is 1:1 at 1280x720, 3x at 3840x2160 and 1x on a 720x1280 phone
    Shrink,         // the whole reference size fits on the screen
    Expand,         // the reference size covers the screen
    ConstantPixel,  // one unit, one pixel
};

// The root of a tree of widgets drawn over the 3D picture. Its box is the
// whole screen in reference units (top-left origin, y down), so children
// anchored to its edges follow the window's shape while their sizes follow its scale.
class UiCanvas : public Component {
public:
    Vec2 referenceSize{1280.0f, 720.0f};
    CanvasScaleMode scaleMode = CanvasScaleMode::ShortSide;
    int sortOrder = 0;  // higher canvases draw over lower ones and take the pointer first

    // Pixels per reference unit on a screen of this size.
    float ScaleFor(int width, int height) const;
};

}  // namespace host
