#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/core/load_error.h"
#include "host/core/math.h"
#include "ui/menu_builder.h"
#include "ui/menu_file.h"

namespace host {
class GameObject;
class InputService;
class ScriptedInput;
}  // namespace host

namespace annelid {

class GameWorld;
class KeyboardInputUpdater;
struct KeyboardInputKeys;
class MenuUISelector;

// The menus the game reads from content/menus, with the actions it gives them.
std::optional<MenuBook> LoadGameMenus(const std::filesystem::path& contentDir, host::LoadErrors& errors);

// Everything drawn over the 3D picture of a game world: the main menu on the
// planet and the pause menu in a level (Escape, Start or the on-screen menu
// button opens the one of the moment), the level's HUD and the notices. The
// objects live in the world's scene; this only points at them.
class GameMenus {
public:
    GameMenus(GameWorld& world, const MenuBook& book, int screenWidth, int screenHeight);
    ~GameMenus();
    GameMenus(const GameMenus&) = delete;
    GameMenus& operator=(const GameMenus&) = delete;

    MenuUISelector& selector() { return *selector_; }
    const BuiltMenus& menus() const { return menus_; }
    bool MenusOpen() const;

    // For a world without devices (the offscreen game): real key presses
    // through a keyboard of its own, one frame apart, then frames until the
    // menus have settled.
    void PressKeys(const std::vector<int>& keys);

private:
    void AddSelector();
    void AddSlotLabels(host::GameObject& canvas);
    void AddHud(host::GameObject& canvas);
    void AddMenuButton(host::GameObject& canvas);
    void AddNotices(host::GameObject& canvas);
    std::string LevelLabel() const;

    GameWorld& world_;
    host::Vec2 screen_;
    MenuUISelector* selector_ = nullptr;
    host::GameObject* menuButton_ = nullptr;
    BuiltMenus menus_;
    std::optional<std::string> shownLevel_;
    std::unique_ptr<host::ScriptedInput> script_;
    std::unique_ptr<host::InputService> service_;
    std::unique_ptr<KeyboardInputKeys> keys_;
    KeyboardInputUpdater* keyboard_ = nullptr;
};

}  // namespace annelid
