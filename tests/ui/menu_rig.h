#pragma once

#include <string>
#include <vector>

#include "flow/game_state.h"
#include "flow/register_flow_components.h"
#include "host/core/registry.h"
#include "host/core/scene.h"
#include "host/input/gamepad_controls.h"
#include "host/input/input_service.h"
#include "host/input/scripted_input.h"
#include "input/gamepad_components.h"
#include "input/gamepad_updater.h"
#include "input/global_input.h"
#include "input/keyboard_input_keys.h"
#include "input/keyboard_input_updater.h"
#include "input/mouse_input_updater.h"
#include "input/register_input_components.h"
#include "input/touch_input_updater.h"
#include "tween/register_tween_components.h"
#include "ui/menu_pointer.h"
#include "ui/menu_ui.h"
#include "ui/menu_ui_audio.h"
#include "ui/menu_ui_option.h"
#include "ui/menu_ui_selector.h"
#include "ui/menu_widgets.h"
#include "ui/register_ui_components.h"

namespace annelid::testing {

// A game scene with every device scripted, the game state, the selector and
// the pointer, on a simulated clock of 1/64 s frames (exact in binary).
// Menus are laid out on a 1280x720 screen (pixels from the bottom-left): the
// panel's overlay covers the screen, its frame the middle, and row i of a menu
// spans x 420..860 and y 550-60i..600-60i.
class MenuRig {
public:
    static constexpr double kFrame = 1.0 / 64.0;

    explicit MenuRig(host::Vec2 screen = {1280.0f, 720.0f}) : script(screen) {
        GlobalInput::RestoreStartValues();
        MenuUIOption::cursorVisible = true;
        RegisterInputComponents(registry);
        RegisterGamepadComponents(registry);
        RegisterFlowComponents(registry);
        RegisterTweenComponents(registry);
        RegisterUIComponents(registry);
        host::GameObject& game = scene.NewObject("game");
        game.AddComponent<GlobalInput>();
        state = &game.AddComponent<GameStateManager>();
        keyboard = &Updater<KeyboardInputUpdater>("keyboard");
        keyboard->keys = &keys;
        mouse = &Updater<MouseInputUpdater>("mouse");
        touch = &Updater<TouchInputUpdater>("touch");
        gamepad = &Updater<GamepadUpdater>("gamepad");
        pointer = &scene.NewObject("pointer").AddComponent<MenuPointer>();
        host::GameObject& ui = scene.NewObject("selector");
        selector = &ui.AddComponent<MenuUISelector>();
        audio = &ui.AddComponent<SilentMenuAudioSource>();
    }

    // A hidden panel with its overlay, frame and option list.
    MenuUI& AddMenu(const std::string& name) {
        host::GameObject& panel = scene.NewObject(name, menuParent);
        panel.SetTag("Overlay");
        Area(panel, {0.0f, 0.0f}, {1280.0f, 720.0f});
        panel.AddComponent<MenuGraphic>().color = {0.0f, 0.0f, 0.0f, 0.0f};
        host::GameObject& frame = scene.NewObject(name + " frame", &panel.transform());
        Area(frame, {400.0f, 100.0f}, {880.0f, 650.0f});
        host::GameObject& list = scene.NewObject(name + " options", &frame.transform());
        MenuUI& menu = panel.AddComponent<MenuUI>();
        menu.optionList = &list.transform();
        menu.asource = audio;
        return menu;
    }

    // Row `Row(menu)` of the menu, with its popping child.
    template <class T>
    T& AddRow(MenuUI& menu, const std::string& name,
              UIOptionVisibility visibility = UIOptionVisibility::Game | UIOptionVisibility::Level) {
        host::GameObject& row = NewRow(menu, name);
        T& option = row.AddComponent<T>();
        option.visibility = visibility;
        option.audioEntry = &sounds;
        return option;
    }
    host::GameObject& NewRow(MenuUI& menu, const std::string& name) {
        const int i = menu.optionList->ChildCount();
        host::GameObject& row = scene.NewObject(name, menu.optionList);
        Area(row, {420.0f, 550.0f - 60.0f * i}, {860.0f, 600.0f - 60.0f * i});
        scene.NewObject(name + " pop", &row.transform());
        return row;
    }
    static host::Vec2 RowCentre(int i) { return {640.0f, 575.0f - 60.0f * i}; }
    static constexpr host::Vec2 kOutside{100.0f, 100.0f};  // on the overlay only

    void Run(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            scene.Step(kFrame);
    }
    // Opens `menu` as the game's own menu button would, and lets it settle.
    void Open(MenuUI& menu) {
        selector->OpenUIMenu(menu);
        Run(10);
    }
    // A key down for one frame, then up, then a quiet frame.
    void Tap(host::KeyCode key) {
        script.HoldKey(key, 1);
        Run(3);
    }
    void PadButton(std::string_view button) {
        script.Next().PressButton(button);
        script.At(1).ReleaseButton(button);
        Run(3);
    }
    void MoveMouse(host::Vec2 to) {
        script.Next().MoveMouseTo(to);
        Run(2);
    }
    void Click(host::Vec2 at) {
        script.Next().MoveMouseTo(at);
        script.At(1).PressMouseButton(host::kMousePrimary);
        script.At(2).ReleaseMouseButton(host::kMousePrimary);
        Run(4);
    }
    void TapScreen(host::Vec2 at) {
        script.Next().BeginTouch(1, at);
        script.At(1).EndTouch(1, at);
        Run(3);
    }

    bool MenusOpen() const { return state->UIState() == UIState::UI; }

    host::ComponentRegistry registry;
    host::Scene scene{&registry};
    host::Transform* menuParent = nullptr;  // where AddMenu puts its panels
    host::ScriptedInput script;
    host::InputService service{scene, script};
    KeyboardInputKeys keys;
    MenuUIAudioEntry sounds{{"select"}, {"action"}};
    GameStateManager* state = nullptr;
    KeyboardInputUpdater* keyboard = nullptr;
    MouseInputUpdater* mouse = nullptr;
    TouchInputUpdater* touch = nullptr;
    GamepadUpdater* gamepad = nullptr;
    MenuPointer* pointer = nullptr;
    MenuUISelector* selector = nullptr;
    SilentMenuAudioSource* audio = nullptr;

private:
    template <class T>
    T& Updater(std::string tag) {
        T& updater = scene.NewObject(tag).AddComponent<T>();
        updater.tag = std::move(tag);
        return updater;
    }
    static void Area(host::GameObject& object, host::Vec2 min, host::Vec2 max) {
        MenuHitArea& area = object.AddComponent<MenuHitArea>();
        area.min = min;
        area.max = max;
    }
};

}  // namespace annelid::testing
