#pragma once

#include "host/core/component.h"
#include "host/core/math.h"

namespace host {

// A widget's box on the screen, in pixels from the top-left, and how many
// pixels one reference unit is there (the canvas scale times the local scales above).
struct UiBox {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f;

    bool Contains(Vec2 pixel) const {
        return pixel.x >= x && pixel.y >= y && pixel.x < x + width && pixel.y < y + height;
    }
};

// Where an object's box sits in its parent's, in reference units with y down:
// the anchors are fractions of the parent's box (0, 0 its top-left, 1, 1 its
// bottom-right); with both anchors on one point the box is `size` big, with
// them apart it stretches with the parent and `size` is added to the span.
// `position` moves the pivot from the anchors' point. The transform's local
// scale (x, y) scales the box and everything in it about the pivot, which is
// what the menu tweens animate. An object without a UiRect fills its parent.
class UiRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{0.0f, 0.0f};
    Vec2 size{100.0f, 100.0f};

    // Pinned to one point of the parent (a corner, an edge's middle, the
    // centre), with the pivot on that point too, so `position` is the margin.
    void Anchor(Vec2 anchor, Vec2 offset, Vec2 boxSize);
    // Filling the parent less a margin on each side.
    void Stretch(float left, float top, float right, float bottom);

    UiBox Resolve(const UiBox& parent) const;
};

}  // namespace host
