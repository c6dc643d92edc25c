#include "ui/ui_slider_options_menu.h"

#include <cmath>

#include "ui/menu_widgets.h"

namespace annelid {

void UISliderOptionsMenu::Start() {
    if (previous)
        previous->onClick.Add(this, [this] { OnHorizontalInput(-1.0f); });
    if (next)
        next->onClick.Add(this, [this] { OnHorizontalInput(1.0f); });
}

void UISliderOptionsMenu::OnDestroy() {
    if (previous && !previous->IsDestroyed())
        previous->onClick.Remove(this);
    if (next && !next->IsDestroyed())
        next->onClick.Remove(this);
}

void UISliderOptionsMenu::OnHorizontalInput(float direction) {
    if (options.empty())
        return;
    const int count = static_cast<int>(options.size());
    index_ += static_cast<int>(std::lround(direction));
    if (index_ < 0)
        index_ = count - 1;
    else if (index_ >= count)
        index_ = 0;
    if (textValue)
        textValue->SetText(options[static_cast<size_t>(index_)]);
    if (onValueUpdate)
        onValueUpdate(index_);
    Action();
}

void UISliderOptionsMenu::UpdateValues(std::vector<std::string> list, int selected) {
    options = std::move(list);
    index_ = selected;
    OnHorizontalInput(0.0f);
}

}  // namespace annelid
