#include "ui/ui_keybind_menu.h"

#include "host/input/input_service.h"
#include "input/global_input.h"
#include "ui/menu_ui_selector.h"
#include "ui/menu_widgets.h"

namespace annelid {

std::string_view UIKeybindMenu::Label() const {
    return label ? std::string_view(label->Text()) : std::string_view();
}

void UIKeybindMenu::SetLabel(std::string_view text) {
    if (label)
        label->SetText(text);
}

void UIKeybindMenu::Show(std::string_view text) {
    if (textValue)
        textValue->SetText(text);
}

void UIKeybindMenu::UpdateInput() {
    if (waitingForKey) {
        const host::InputService* service = host::InputService::Find(scene());
        if (service && service->state().GetKeyDown(host::KeyCode::Space))
            SetNewKey(host::KeyCode::Space);
        return;
    }
    if (GlobalInput::GetAction(InputAction::Select))
        Action();
    if (timeOut > 0.0f) {
        timeOut -= static_cast<float>(time().deltaTime);
        if (timeOut <= 0.0f)
            waitingForKey = true;
    }
}

void UIKeybindMenu::OnAction() {
    timeOut = 0.1f;
    Show("Press a key...");
    if (MenuUISelector* selector = MenuUISelector::Instance)
        selector->updateUIInput = false;
}

// A Shift held with the released key wins over it: Shift alone never comes as
// a key release of its own on every platform.
void UIKeybindMenu::OnGui(const host::GuiEvent& event) {
    if (!waitingForKey)
        return;
    if (event.kind == host::GuiEvent::Kind::KeyUp)
        SetNewKey(static_cast<host::KeyCode>(event.keyCode));
    if (event.shift)
        SetNewKey(host::KeyCode::LeftShift);
}

void UIKeybindMenu::SetNewKey(host::KeyCode code) {
    const std::string name(host::KeyName(code));
    Show(name);
    oldText = name;
    if (OnKeyUpdate)
        OnKeyUpdate(code);
    Reset();
}

void UIKeybindMenu::OnDeselected() {
    Show(oldText);
    Reset();
}

void UIKeybindMenu::Reset() {
    waitingForKey = false;
    timeOut = -1.0f;
    if (MenuUISelector* selector = MenuUISelector::Instance)
        selector->updateUIInput = true;
}

}  // namespace annelid
