#pragma once

#include "host/ui/ui_widget.h"

namespace host {

// A flat panel, or an image when it has a texture, tinted by `color`; an
// optional outline drawn inside the box (width in reference units).
class UiImage : public UiWidget {
public:
    const OverlayTexture* texture = nullptr;  // not owned; must outlive the widget's use
    OverlayRect uv{0.0f, 0.0f, 1.0f, 1.0f};
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
    float outlineWidth = 0.0f;

    void Draw(UiPainter& painter) override;
};

}  // namespace host
