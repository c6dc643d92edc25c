#pragma once

#include <functional>

#include "host/core/multicast.h"
#include "ui/menu_ui.h"
#include "ui/menu_ui_option.h"

// Rows that do one thing when Select activates them.
namespace annelid {

// The base of rows activated by Select.
class UIPressOption : public MenuUIOption {
public:
    void UpdateInput() override;
};

// Closes the top menu.
class UICloseMenu : public UIPressOption {
public:
    static void Describe(host::ComponentFields<UICloseMenu>& f) { DescribeOption(f); }

protected:
    void OnAction() override;
};

// Quits the application.
class UIExit : public UIPressOption {
public:
    static void Describe(host::ComponentFields<UIExit>& f) { DescribeOption(f); }

protected:
    void OnAction() override;
};

// Runs the authored `action` list, then `onActivate`.
class UIMenuAction : public UIPressOption {
public:
    static void Describe(host::ComponentFields<UIMenuAction>& f) { DescribeOption(f); }

public:
    host::Multicast<> action;
    std::function<void()> onActivate;

protected:
    void OnAction() override;
};

// Opens `menuUI` on top of the others.
class UIOpenMenu : public UIPressOption {
public:
    MenuUI* menuUI = nullptr;

    static void Describe(host::ComponentFields<UIOpenMenu>& f) {
        DescribeOption(f);
        f.Field("menuUI", &UIOpenMenu::menuUI);
    }

protected:
    void OnAction() override;
};

// A row with no behaviour of its own; screen controllers hang their widgets on it.
class UIController : public MenuUIOption {
public:
    static void Describe(host::ComponentFields<UIController>& f) { DescribeOption(f); }
};

}  // namespace annelid
