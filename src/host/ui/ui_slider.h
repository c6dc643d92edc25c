#pragma once

#include "host/core/multicast.h"
#include "host/ui/ui_pointer.h"
#include "host/ui/ui_widget.h"

namespace host {

// A horizontal slider between `MinValue` and `MaxValue`: pressing or dragging
// sets the value under the pointer. `onValueChanged` fires on every change, by
// the pointer or by SetValue (values are clamped), not when it stays the same.
class UiSlider : public UiWidget, public IPointerHandler {
public:
    Color fillColor{0.35f, 0.65f, 1.0f, 1.0f};
    Color handleColor{1.0f, 1.0f, 1.0f, 1.0f};
    Multicast<float> onValueChanged;

    float Value() const { return value_; }
    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    void SetValue(float value);
    // Keeps the value inside the new range (which may notify).
    void SetRange(float minValue, float maxValue);
    // The value a pointer at this x would set.
    float ValueAt(float pixelX) const;

    void Draw(UiPainter& painter) override;
    void OnPointerDown(const PointerEvent& e) override { SetValue(ValueAt(e.position.x)); }
    void OnDrag(const PointerEvent& e) override { SetValue(ValueAt(e.position.x)); }

private:
    float min_ = 0.0f, max_ = 1.0f, value_ = 0.0f;
};

}  // namespace host
