#include "ui/menu_ui_selector.h"

#include <algorithm>
#include <cmath>

#include "flow/game_state.h"
#include "host/core/game_object.h"
#include "host/core/scene.h"
#include "input/global_input.h"
#include "ui/menu_pointer.h"
#include "ui/menu_ui.h"
#include "ui/menu_ui_option.h"

namespace annelid {

void MenuUISelector::Awake() {
    Instance = this;
}

void MenuUISelector::OnDestroy() {
    if (Instance == this)
        Instance = nullptr;
}

void MenuUISelector::Start() {
    if (!gameStateManager)
        gameStateManager = scene().FindFirst<GameStateManager>(true);
}

bool MenuUISelector::MenusOpen() const {
    return gameStateManager ? gameStateManager->UIState() == UIState::UI : uiOpen_;
}

void MenuUISelector::SetUIOpen(bool open) {
    uiOpen_ = open;
    if (gameStateManager)
        gameStateManager->UpdateUIState(open ? UIState::UI : UIState::Disabled);
}

void MenuUISelector::Prune() {
    std::erase_if(menuUI, [](const host::Ref<MenuUI>& m) { return !m.Alive(); });
}

MenuUI* MenuUISelector::Top() const {
    for (auto it = menuUI.rbegin(); it != menuUI.rend(); ++it) {
        if (MenuUI* menu = it->Get())
            return menu;
    }
    return nullptr;
}

bool MenuUISelector::IsOpen(const MenuUI& menu) const {
    return std::any_of(menuUI.begin(), menuUI.end(),
                       [&](const host::Ref<MenuUI>& m) { return m.Get() == &menu; });
}

void MenuUISelector::Update() {
    Prune();
    if (MenusOpen()) {
        HandleMenus();
    } else if (enableSelector && GlobalInput::GetAction(InputAction::Menu) && defaultMenu) {
        OpenUIMenu(*defaultMenu, true);
    }
}

void MenuUISelector::HandleMenus() {
    const bool pointer = GlobalInput::mouse;
    if (!pointer && menuUI.empty())
        SetUIOpen(false);
    const bool select = GlobalInput::GetAction(InputAction::Select);
    const bool closing = GlobalInput::GetAction(InputAction::Return) ||
                         GlobalInput::GetAction(InputAction::Back) ||
                         GlobalInput::GetAction(InputAction::Menu);
    // While a row captures a key, the key that would close the menu is the
    // one being bound; closing would leave navigation switched off.
    if (closing && !select && updateUIInput)
        CloseMenu();
    MenuUI* top = Top();
    if (!top || top->GetOptions().empty())
        return;
    const float v = GlobalInput::GetActionAxis(InputAction::Vertical) *
                    (GlobalInput::InputMode == InputMode::Alt ? 1.0f : -1.0f);
    const float d = (std::abs(v) < 1e-6f || !updateUIInput) ? 0.0f : (v < 0.0f ? -1.0f : 1.0f);
    if (select && pointer && (PressedOutside() || !PointerPressBeganHere()))
        return;
    if (MenuUIOption* option = top->GetSelectedOption())
        option->UpdateInput();
    if (d == lastInput || pointer)
        return;
    lastInput = d;
    if (d != 0.0f) {
        if (MenuUI* current = Top())
            current->Increment(static_cast<int>(d), false);
    }
}

void MenuUISelector::OpenUIMenu(MenuUI& menu, bool force) {
    if (IsOpen(menu))
        return;
    StartRoutine(OpenAfterFixedStep(host::Ref<MenuUI>(&menu), force));
}

host::Routine MenuUISelector::OpenAfterFixedStep(host::Ref<MenuUI> menu, bool force) {
    co_await host::NextFixedStep{};
    MenuUI* opened = menu.Get();
    if (!opened)
        co_return;
    const bool inLevel = gameStateManager && gameStateManager->GameState() == GameState::Level;
    opened->UpdateViewMode(inLevel ? UIOptionVisibility::Level : UIOptionVisibility::Game);
    opened->Enable(force);
    menuUI.push_back(menu);
    SetUIOpen(true);
}

void MenuUISelector::CloseMenu() {
    Prune();
    if (menuUI.empty())
        return;
    MenuUI* top = menuUI.back().Get();
    menuUI.pop_back();
    top->Disable();
    if (menuUI.empty())
        SetUIOpen(false);
}

void MenuUISelector::CloseAllMenus() {
    StartRoutine(CloseAllAfterFixedStep());
}

host::Routine MenuUISelector::CloseAllAfterFixedStep() {
    co_await host::NextFixedStep{};
    Prune();
    while (!menuUI.empty())
        CloseMenu();
}

bool MenuUISelector::PointerPressBeganHere() const {
    const MenuPointer* tracker = scene().FindFirst<MenuPointer>();
    return !tracker || tracker->PressBeganInTopMenu();
}

bool MenuUISelector::PressedOutside() const {
    host::GameObject* hit = MenuPointer::FirstHit(scene());
    return hit && hit->CompareTag("Overlay");
}

}  // namespace annelid
