#include "host/ui/ui_rect.h"

#include <algorithm>

#include "host/core/transform.h"

namespace host {

void UiRect::Anchor(Vec2 anchor, Vec2 offset, Vec2 boxSize) {
    anchorMin = anchorMax = pivot = anchor;
    position = offset;
    size = boxSize;
}

void UiRect::Stretch(float left, float top, float right, float bottom) {
    anchorMin = Vec2(0.0f, 0.0f);
    anchorMax = Vec2(1.0f, 1.0f);
    pivot = Vec2(0.5f, 0.5f);
    position = Vec2((left - right) * 0.5f, (top - bottom) * 0.5f);
    size = Vec2(-(left + right), -(top + bottom));
}

UiBox UiRect::Resolve(const UiBox& parent) const {
    const Vec3 local = transform().LocalScale();
    UiBox box;
    box.scaleX = parent.scaleX * local.x;
    box.scaleY = parent.scaleY * local.y;
    // The span in the parent's units, then in pixels at this object's scale.
    const float parentUnitsW = parent.scaleX != 0.0f ? parent.width / parent.scaleX : 0.0f;
    const float parentUnitsH = parent.scaleY != 0.0f ? parent.height / parent.scaleY : 0.0f;
    box.width = std::max(0.0f, ((anchorMax.x - anchorMin.x) * parentUnitsW + size.x) * box.scaleX);
    box.height = std::max(0.0f, ((anchorMax.y - anchorMin.y) * parentUnitsH + size.y) * box.scaleY);
    const float anchorX = parent.x + (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x) * parent.width;
    const float anchorY = parent.y + (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y) * parent.height;
    const float pivotX = anchorX + position.x * parent.scaleX;
    const float pivotY = anchorY + position.y * parent.scaleY;
    box.x = pivotX - pivot.x * box.width;
    box.y = pivotY - pivot.y * box.height;
    return box;
}

}  // namespace host
