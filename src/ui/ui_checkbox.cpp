#include "ui/ui_checkbox.h"

#include "input/global_input.h"
#include "ui/menu_widgets.h"

namespace annelid {

void UICheckbox::Start() {
    if (toggle)
        toggle->onValueChanged.Add(this, [this](bool v) { OnToggle(v); });
}

void UICheckbox::OnDestroy() {
    if (toggle && !toggle->IsDestroyed())
        toggle->onValueChanged.Remove(this);
}

void UICheckbox::UpdateInput() {
    if (GlobalInput::GetAction(InputAction::Select))
        Action();
}

void UICheckbox::OnAction() {
    value = !value;
    if (toggle)
        toggle->SetIsOn(value);
    else
        OnToggle(value);
}

void UICheckbox::OnToggle(bool v) {
    value = v;
    onValueChanged(v);
}

void UICheckbox::UpdateValues(bool v) {
    value = v;
    if (toggle)
        toggle->SetIsOn(v);
}

}  // namespace annelid
