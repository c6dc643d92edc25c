#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/menu_widgets.h"
#include "ui/ui_slide_menu.h"

namespace annelid {

// A choice among `options`, cycled with left and right (or its two buttons),
// wrapping round at both ends; an empty list does nothing.
class UISliderOptionsMenu : public UISlideMenu {
public:
    MenuText* textValue = nullptr;
    MenuButton* previous = nullptr;
    MenuButton* next = nullptr;
    std::vector<std::string> options;
    std::function<void(int)> onValueUpdate;

    static void Describe(host::ComponentFields<UISliderOptionsMenu>& f) {
        DescribeSlide(f);
        f.Field("textValue", &UISliderOptionsMenu::textValue)
            .Field("previous", &UISliderOptionsMenu::previous)
            .Field("next", &UISliderOptionsMenu::next)
            .Field("options", &UISliderOptionsMenu::options);
    }

    int Index() const { return index_; }
    // The screen controller's list and choice; shown and reported at once.
    void UpdateValues(std::vector<std::string> list, int selected);
    void Increment(float dir) { OnHorizontalInput(dir); }
    void OnHorizontalInput(float direction) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    int index_ = 0;
};

}  // namespace annelid
