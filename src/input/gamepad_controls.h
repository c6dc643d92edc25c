#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/input/input_state.h"
#include "input/gamepad_action_map.h"

namespace annelid {

// The gamepad's action set "GamepadControls", built from its embedded text:
// one map, "Gameplay", with the eight actions the game reads. A thin wrapper
// that finds the map and its actions by name once.
class GamepadControls {
public:
    // One handler per action, for code that prefers an interface to callbacks.
    class IGameplayActions {
    public:
        virtual ~IGameplayActions() = default;
        virtual void OnMove(const GamepadActionContext& context) = 0;
        virtual void OnSwitch(const GamepadActionContext& context) = 0;
        virtual void OnZoom(const GamepadActionContext& context) = 0;
        virtual void OnBack(const GamepadActionContext& context) = 0;
        virtual void OnRestart(const GamepadActionContext& context) = 0;
        virtual void OnMenu(const GamepadActionContext& context) = 0;
        virtual void OnSelect(const GamepadActionContext& context) = 0;
        virtual void OnReturn(const GamepadActionContext& context) = 0;
    };

    GamepadControls();
    GamepadControls(const GamepadControls&) = delete;
    GamepadControls& operator=(const GamepadControls&) = delete;
    ~GamepadControls();

    // The embedded description of the bindings.
    static std::string_view Description();
    // Empty unless the embedded description failed to build; the actions then
    // exist but have no bindings.
    const std::string& error() const { return error_; }

    GamepadActionMap& Gameplay() { return *gameplay_; }
    const std::vector<std::unique_ptr<GamepadAction>>& actions() const { return gameplay_->actions(); }
    GamepadAction& Move() { return *move_; }
    GamepadAction& Switch() { return *switch_; }
    GamepadAction& Zoom() { return *zoom_; }
    GamepadAction& Back() { return *back_; }
    GamepadAction& Restart() { return *restart_; }
    GamepadAction& Menu() { return *menu_; }
    GamepadAction& Select() { return *select_; }
    GamepadAction& Return() { return *return_; }

    bool enabled() const { return gameplay_->enabled(); }
    void Enable() { gameplay_->Enable(); }
    void Disable() { gameplay_->Disable(); }
    void Update(const host::InputState& state) { gameplay_->Update(state); }

    // Routes every phase of each action to `handler`; null removes the routing.
    void SetCallbacks(IGameplayActions* handler);

private:
    GamepadAction* Find(std::string_view name);

    std::string error_;
    std::unique_ptr<GamepadActionSet> set_;
    GamepadActionMap* gameplay_ = nullptr;
    GamepadAction* move_ = nullptr;
    GamepadAction* switch_ = nullptr;
    GamepadAction* zoom_ = nullptr;
    GamepadAction* back_ = nullptr;
    GamepadAction* restart_ = nullptr;
    GamepadAction* menu_ = nullptr;
    GamepadAction* select_ = nullptr;
    GamepadAction* return_ = nullptr;
    IGameplayActions* handler_ = nullptr;
};

}  // namespace annelid
