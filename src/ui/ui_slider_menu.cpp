#include "ui/ui_slider_menu.h"

#include <algorithm>
#include <cstdio>

#include "ui/menu_widgets.h"

namespace annelid {

void UISliderMenu::Start() {
    if (!slider)
        return;
    slider->onValueChanged.Add(this, [this](float v) { SliderValueChanged(v); });
    slider->SetRange(minValue, maxValue);
}

void UISliderMenu::OnDestroy() {
    if (slider && !slider->IsDestroyed())
        slider->onValueChanged.Remove(this);
}

float UISliderMenu::Value() const {
    return slider ? slider->Value() : minValue;
}

void UISliderMenu::SetValue(float value) {
    if (!slider)
        return;
    slider->SetValue(value);
    ShowValue(slider->Value());
}

void UISliderMenu::OnHorizontalInput(float direction) {
    SetValue(std::clamp(Value() + step * direction, minValue, maxValue));
    Action();
}

void UISliderMenu::SliderValueChanged(float newValue) {
    ShowValue(newValue);
    if (OnValueUpdate)
        OnValueUpdate(newValue);
}

void UISliderMenu::ShowValue(float value) {
    if (!textValue)
        return;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    textValue->SetText(text);
}

}  // namespace annelid
