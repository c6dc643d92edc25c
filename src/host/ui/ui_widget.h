#pragma once

#include "host/core/component.h"
#include "host/core/math.h"
#include "host/ui/ui_painter.h"
#include "host/ui/ui_rect.h"

namespace host {

// Something drawn on a canvas: it gets its object's box each frame and draws
// itself there. `raycastTarget` widgets stop the pointer (and are what
// UiSystem::RaycastAll finds); text lets it through unless asked.
class UiWidget : public Component {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;

    // Where it was drawn last frame.
    const UiBox& Box() const { return box_; }
    virtual void Draw(UiPainter& painter) = 0;

private:
    friend class UiSystem;
    UiBox box_;
};

}  // namespace host
