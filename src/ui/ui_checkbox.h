#pragma once

#include "host/core/multicast.h"
#include "ui/menu_ui_option.h"
#include "ui/menu_widgets.h"

namespace annelid {

// An on/off row: Select flips it. Every change of the toggle, by the player or
// by code, reaches `onValueChanged`.
class UICheckbox : public MenuUIOption {
public:
    MenuToggle* toggle = nullptr;
    bool value = false;
    host::Multicast<bool> onValueChanged;

    static void Describe(host::ComponentFields<UICheckbox>& f) {
        DescribeOption(f);
        f.Field("toggle", &UICheckbox::toggle).Field("value", &UICheckbox::value);
    }

    bool Value() const { return value; }
    // The screen controller's value; the toggle shows it (and reports it when it changes).
    void UpdateValues(bool v);
    void UpdateInput() override;

protected:
    void Start() override;
    void OnDestroy() override;
    void OnAction() override;

private:
    void OnToggle(bool v);
};

}  // namespace annelid
