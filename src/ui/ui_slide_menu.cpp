#include "ui/ui_slide_menu.h"

#include "input/global_input.h"

namespace annelid {

// `time` and `first` start as 0 and false, so a direction already held when
// the row first updates waits a whole delay before its first step.
void UISlideMenu::UpdateInput() {
    const float a = GlobalInput::GetActionAxis(InputAction::Horizontal);
    if (a == 0.0f) {
        lastDir = 0.0f;
        first = true;
        time = delay;
        return;
    }
    time += static_cast<float>(host::Component::time().deltaTime);
    if (time < delay)
        return;
    time = first ? 0.0f : 0.75f * delay;
    first = false;
    if (GlobalInput::mouse)
        return;
    float direction = a > 0.0f ? 1.0f : -1.0f;
    if (GlobalInput::InputMode == InputMode::Alt)
        direction = -direction;
    lastDir = direction;
    OnHorizontalInput(direction);
}

}  // namespace annelid
