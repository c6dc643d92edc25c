#include "ui/menu_widgets.h"

#include <algorithm>

namespace annelid {

tween::MaskableGraphic MenuGraphic::AsMaskable() {
    return {this, [this] { return color; }, [this](host::Color c) { color = c; }};
}

void MenuToggle::SetIsOn(bool on) {
    if (on == isOn_)
        return;
    isOn_ = on;
    onValueChanged(on);
}

void MenuSlider::SetValue(float value) {
    value = std::clamp(value, min_, std::max(min_, max_));
    if (value == value_)
        return;
    value_ = value;
    onValueChanged(value);
}

void MenuSlider::SetRange(float minValue, float maxValue) {
    min_ = minValue;
    max_ = maxValue;
    SetValue(value_);
}

}  // namespace annelid
