#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "host/input/key_code.h"
#include "ui/menu_ui_option.h"
#include "ui/menu_widgets.h"

namespace annelid {

// A key-binding row: Select starts capturing, the next key released (or Space
// pressed, or Shift) is bound and shown by its name. Capture starts 0.1 s after
// activation, so the key that activated the row is not the one bound; moving
// the selection away cancels and shows the old key again.
class UIKeybindMenu : public MenuUIOption {
public:
    MenuText* textValue = nullptr;
    MenuText* label = nullptr;
    std::string oldText;
    bool waitingForKey = false;
    float timeOut = -1.0f;
    std::function<void(host::KeyCode)> OnKeyUpdate;

    static void Describe(host::ComponentFields<UIKeybindMenu>& f) {
        DescribeOption(f);
        f.Field("textValue", &UIKeybindMenu::textValue).Field("label", &UIKeybindMenu::label);
    }

    std::string_view Label() const;
    void SetLabel(std::string_view text);
    // Binds `code`: shows its name, keeps it as the name to come back to, and
    // reports it; screen controllers call it to show the key a row starts with.
    void SetNewKey(host::KeyCode code);
    void UpdateInput() override;

protected:
    void OnAction() override;
    void OnDeselected() override;
    void OnGui(const host::GuiEvent& event) override;

private:
    void Reset();
    void Show(std::string_view text);
};

}  // namespace annelid
