#include "host/ui/ui_slider.h"

#include <algorithm>

namespace host {

void UiSlider::SetValue(float value) {
    const float clamped = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    if (clamped == value_)
        return;
    value_ = clamped;
    onValueChanged(value_);
}

void UiSlider::SetRange(float minValue, float maxValue) {
    min_ = minValue;
    max_ = maxValue;
    SetValue(value_);
}

float UiSlider::ValueAt(float pixelX) const {
    const UiBox& b = Box();
    const float t = b.width > 0.0f ? std::clamp((pixelX - b.x) / b.width, 0.0f, 1.0f) : 0.0f;
    return min_ + (max_ - min_) * t;
}

void UiSlider::Draw(UiPainter& painter) {
    const UiBox& b = Box();
    const float trackHeight = std::max(2.0f, b.height * 0.25f);
    const float trackY = b.y + (b.height - trackHeight) * 0.5f;
    const float t = max_ != min_ ? std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f) : 0.0f;
    painter.Fill({b.x, trackY, b.width, trackHeight}, color);
    painter.Fill({b.x, trackY, b.width * t, trackHeight}, fillColor);
    const float handle = b.height * 0.8f;
    painter.Fill({b.x + b.width * t - handle * 0.5f, b.y + (b.height - handle) * 0.5f, handle, handle},
                 handleColor);
}

}  // namespace host
