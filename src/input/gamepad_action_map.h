#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/math.h"
#include "host/core/multicast.h"
#include "host/input/input_state.h"
#include "input/gamepad_control_paths.h"

namespace annelid {

// Named actions bound to gamepad controls, described by a text (JSON) set:
//
//   {"name": "GamepadControls", "maps": [{"name": "Gameplay",
//     "actions": [{"name": "Move", "type": "Value", "controlType": "Vector2"}, ...],
//     "bindings": [{"action": "Move", "path": "<Gamepad>/leftStick"},
//                  {"action": "Zoom", "composite": "1DAxis",
//                   "parts": {"negative": "<Gamepad>/leftTrigger", "positive": "<Gamepad>/rightTrigger"}}]}]}
//
// An action runs through phases each frame its map is updated:
// - "Value" actions follow the strongest of their bindings (never the sum):
//   started and performed when it leaves rest, performed again on every
//   change, canceled when it comes back to rest. On enabling, a control that
//   is already deflected counts at the first update.
// - "Button" actions are performed once when the strongest binding crosses
//   the press point and canceled when it falls below the release point; the
//   value they report is the binding's value at that moment. A control already
//   held when the map is enabled must be released first (a button that went
//   down in the frame of the first update is a press, though).
enum class GamepadActionType { Value, Button };
enum class GamepadActionPhase { Disabled, Waiting, Started, Performed, Canceled };

class GamepadAction;

// What a callback is told: the action, the phase it entered and its value.
struct GamepadActionContext {
    const GamepadAction& action;
    GamepadActionPhase phase;
    host::Vec2 value;

    float ReadFloat() const { return value.x; }
    host::Vec2 ReadVector() const { return value; }
};

class GamepadAction {
public:
    static constexpr float kPressPoint = 0.5f;
    static constexpr float kReleasePoint = 0.375f;

    using Callbacks = host::Multicast<const GamepadActionContext&>;
    Callbacks started;
    Callbacks performed;
    Callbacks canceled;

    const std::string& name() const { return name_; }
    GamepadActionType type() const { return type_; }
    ControlKind controlKind() const { return kind_; }
    GamepadActionPhase phase() const { return phase_; }
    // The value of the binding that drives the action now (zero at rest).
    host::Vec2 value() const { return value_; }

private:
    friend class GamepadActionMap;
    friend class GamepadActionSetParser;

    // Either one control, or a composite of parts (1DAxis: negative, positive;
    // 2DVector: up, down, left, right).
    struct Binding {
        std::optional<GamepadControlPath> control;
        enum class Composite { None, Axis1D, Vector2D } composite = Composite::None;
        std::vector<GamepadControlPath> parts;
        host::Vec2 Read(const host::InputState& state) const;
        bool WentDown(const host::InputState& state) const;
    };

    void Enable();
    void Disable();
    void Update(const host::InputState& state);
    void Enter(GamepadActionPhase phase, Callbacks& callbacks, host::Vec2 value);
    host::Vec2 Strongest(const host::InputState& state) const;

    std::string name_;
    GamepadActionType type_ = GamepadActionType::Value;
    ControlKind kind_ = ControlKind::Vector2;
    std::vector<Binding> bindings_;
    GamepadActionPhase phase_ = GamepadActionPhase::Disabled;
    host::Vec2 value_{0.0f};
    bool heldAtEnable_ = false;
};

// The actions of one map, enabled and updated together.
class GamepadActionMap {
public:
    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<GamepadAction>>& actions() const { return actions_; }
    GamepadAction* FindAction(std::string_view name) const;

    bool enabled() const { return enabled_; }
    void Enable();
    // Actions under way are canceled first.
    void Disable();
    // Reads the frame's controls and runs the callbacks of every phase change.
    void Update(const host::InputState& state);

private:
    friend class GamepadActionSetParser;
    std::string name_;
    std::vector<std::unique_ptr<GamepadAction>> actions_;
    bool enabled_ = false;
};

class GamepadActionSet {
public:
    // Everything is checked before anything is built; on failure `error`
    // names `source` and the place.
    static std::optional<GamepadActionSet> FromText(std::string_view text, std::string_view source,
                                                    std::string& error);

    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<GamepadActionMap>>& maps() const { return maps_; }
    GamepadActionMap* FindMap(std::string_view name) const;

private:
    friend class GamepadActionSetParser;
    std::string name_;
    std::vector<std::unique_ptr<GamepadActionMap>> maps_;
};

}  // namespace annelid
