#pragma once

#include <functional>
#include <vector>

#include "host/core/component.h"
#include "host/core/life.h"
#include "host/core/registry.h"
#include "host/core/routine.h"
#include "ui/menu_ui.h"

namespace annelid {

class GameStateManager;

// The stack of open menus, one per scene. Outside menus the Menu action opens
// the default menu; inside, the vertical axis moves the top menu's selection
// one row per push, the selected row takes the frame's input, and Back,
// Return or Menu close the top menu. Whether menus are open is the game
// state's user-interface state.
class MenuUISelector : public host::Component {
public:
    // The scene's selector, set when it is created.
    static inline thread_local MenuUISelector* Instance = nullptr;

    std::vector<host::Ref<MenuUI>> menuUI;  // the top is the back
    MenuUI* defaultMenu = nullptr;
    float lastInput = 0.0f;
    bool updateUIInput = true;
    bool enableSelector = true;
    GameStateManager* gameStateManager = nullptr;  // found on the first frame when not set
    // What quitting the application means here (the window's loop ends).
    std::function<void()> quitApplication;

    static void Describe(host::ComponentFields<MenuUISelector>& f) {
        f.Field("defaultMenu", &MenuUISelector::defaultMenu)
            .Field("updateUIInput", &MenuUISelector::updateUIInput)
            .Field("enableSelector", &MenuUISelector::enableSelector);
    }

    void OpenUIMenu(MenuUI& menu) { OpenUIMenu(menu, true); }
    // Opens `menu` on top at the next fixed step; nothing when it is already open.
    void OpenUIMenu(MenuUI& menu, bool force);
    void CloseMenu();
    // Closes every menu at the next fixed step.
    void CloseAllMenus();
    // Whether the pointer is over the menus' background overlay (the object tagged "Overlay").
    bool PressedOutside() const;
    void SetSelectorState(bool active) { enableSelector = active; }

    MenuUI* Top() const;
    bool IsOpen(const MenuUI& menu) const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    host::Routine OpenAfterFixedStep(host::Ref<MenuUI> menu, bool force);
    host::Routine CloseAllAfterFixedStep();
    void HandleMenus();
    bool MenusOpen() const;
    bool PointerPressBeganHere() const;
    void SetUIOpen(bool open);
    void Prune();

    bool uiOpen_ = false;  // the state kept here when the scene has no game state
};

}  // namespace annelid
