#include "ui/ui_menu_actions.h"

#include "input/global_input.h"
#include "ui/menu_ui.h"
#include "ui/menu_ui_selector.h"

namespace annelid {

void UIPressOption::UpdateInput() {
    if (GlobalInput::GetAction(InputAction::Select))
        Action();
}

void UICloseMenu::OnAction() {
    if (MenuUISelector* selector = MenuUISelector::Instance)
        selector->CloseMenu();
}

void UIExit::OnAction() {
    if (MenuUISelector* selector = MenuUISelector::Instance; selector && selector->quitApplication)
        selector->quitApplication();
}

void UIMenuAction::OnAction() {
    action();
    if (onActivate)
        onActivate();
}

void UIOpenMenu::OnAction() {
    if (MenuUISelector* selector = MenuUISelector::Instance; selector && menuUI)
        selector->OpenUIMenu(*menuUI, true);
}

}  // namespace annelid
