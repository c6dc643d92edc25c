#pragma once

#include <functional>

#include "ui/menu_widgets.h"
#include "ui/ui_slide_menu.h"

namespace annelid {

// A value between `minValue` and `maxValue`, moved by `step` per push and
// shown with two decimals. Every change of the slider, by the player's drag
// or by code, reaches `OnValueUpdate`.
class UISliderMenu : public UISlideMenu {
public:
    MenuText* textValue = nullptr;
    MenuSlider* slider = nullptr;
    float maxValue = 1.0f;
    float minValue = 0.0f;
    float step = 0.05f;
    std::function<void(float)> OnValueUpdate;

    static void Describe(host::ComponentFields<UISliderMenu>& f) {
        DescribeSlide(f);
        f.Field("textValue", &UISliderMenu::textValue)
            .Field("slider", &UISliderMenu::slider)
            .Field("maxValue", &UISliderMenu::maxValue)
            .Field("minValue", &UISliderMenu::minValue)
            .Field("step", &UISliderMenu::step);
    }

    float Value() const;
    void SetValue(float value);
    void OnHorizontalInput(float direction) override;
    virtual void SliderValueChanged(float newValue);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ShowValue(float value);
};

}  // namespace annelid
