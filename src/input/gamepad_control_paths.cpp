#include "input/gamepad_control_paths.h"

#include <array>
#include <string_view>

#include "host/input/gamepad_controls.h"

namespace annelid {

namespace {

namespace pad = host::gamepad;

// Finer than ControlKind: a stick and the d-pad both give a Vector2, but one reads two axes and
// the other four buttons.
enum class Source { Axis, Button, Stick, Dpad };

// The d-pad entry leaves both names empty, because Read and WentDown name its four buttons
// themselves.
struct ControlEntry {
    std::string_view path;
    ControlKind kind;
    Source source;
    std::string_view first;   // the axis or button; a stick's x axis
    std::string_view second;  // a stick's y axis
};

// An entry's position is the id stored in a GamepadControlPath. The array size must match the
// rows: extra rows do not compile, and missing ones leave blank entries at the end.
constexpr std::array<ControlEntry, 24> kControls = {{
    {"<Gamepad>/leftStick", ControlKind::Vector2, Source::Stick, pad::kLeftStickX, pad::kLeftStickY},
    {"<Gamepad>/rightStick", ControlKind::Vector2, Source::Stick, pad::kRightStickX, pad::kRightStickY},
    {"<Gamepad>/dpad", ControlKind::Vector2, Source::Dpad, {}, {}},
    {"<Gamepad>/leftStick/x", ControlKind::Scalar, Source::Axis, pad::kLeftStickX, {}},
    {"<Gamepad>/leftStick/y", ControlKind::Scalar, Source::Axis, pad::kLeftStickY, {}},
    {"<Gamepad>/rightStick/x", ControlKind::Scalar, Source::Axis, pad::kRightStickX, {}},
    {"<Gamepad>/rightStick/y", ControlKind::Scalar, Source::Axis, pad::kRightStickY, {}},
    {"<Gamepad>/leftTrigger", ControlKind::Scalar, Source::Axis, pad::kLeftTrigger, {}},
    {"<Gamepad>/rightTrigger", ControlKind::Scalar, Source::Axis, pad::kRightTrigger, {}},
    {"<Gamepad>/buttonSouth", ControlKind::Scalar, Source::Button, pad::kButtonSouth, {}},
    {"<Gamepad>/buttonEast", ControlKind::Scalar, Source::Button, pad::kButtonEast, {}},
    {"<Gamepad>/buttonWest", ControlKind::Scalar, Source::Button, pad::kButtonWest, {}},
    {"<Gamepad>/buttonNorth", ControlKind::Scalar, Source::Button, pad::kButtonNorth, {}},
    {"<Gamepad>/leftShoulder", ControlKind::Scalar, Source::Button, pad::kLeftShoulder, {}},
    {"<Gamepad>/rightShoulder", ControlKind::Scalar, Source::Button, pad::kRightShoulder, {}},
    {"<Gamepad>/start", ControlKind::Scalar, Source::Button, pad::kStart, {}},
    {"<Gamepad>/select", ControlKind::Scalar, Source::Button, pad::kSelect, {}},
    {"<Gamepad>/guide", ControlKind::Scalar, Source::Button, pad::kGuide, {}},
    {"<Gamepad>/leftStickPress", ControlKind::Scalar, Source::Button, pad::kLeftStickPress, {}},
    {"<Gamepad>/rightStickPress", ControlKind::Scalar, Source::Button, pad::kRightStickPress, {}},
    {"<Gamepad>/dpad/up", ControlKind::Scalar, Source::Button, pad::kDpadUp, {}},
    {"<Gamepad>/dpad/down", ControlKind::Scalar, Source::Button, pad::kDpadDown, {}},
    {"<Gamepad>/dpad/left", ControlKind::Scalar, Source::Button, pad::kDpadLeft, {}},
    {"<Gamepad>/dpad/right", ControlKind::Scalar, Source::Button, pad::kDpadRight, {}},
}};

float Held(const host::InputState& state, std::string_view button) {
    return state.GetButton(button) ? 1.0f : 0.0f;
}

}  // namespace

host::Vec2 GamepadControlPath::Read(const host::InputState& state) const {
    // The id must come from FindGamepadControl, which gives only valid indices; it is not checked
    // again here.
    const ControlEntry& entry = kControls[static_cast<size_t>(id)];
    switch (entry.source) {
        case Source::Axis:
            return host::Vec2(state.GetAxisRaw(entry.first), 0.0f);
        case Source::Button:
            return host::Vec2(Held(state, entry.first), 0.0f);
        case Source::Stick:
            return host::Vec2(state.GetAxisRaw(entry.first), state.GetAxisRaw(entry.second));
        case Source::Dpad:
            // Opposite directions held together cancel to 0. Up with right gives (1, 1), which is
            // longer than a single direction.
            return host::Vec2(Held(state, pad::kDpadRight) - Held(state, pad::kDpadLeft),
                              Held(state, pad::kDpadUp) - Held(state, pad::kDpadDown));
    }
    return host::Vec2(0.0f);
}

bool GamepadControlPath::WentDown(const host::InputState& state) const {
    const ControlEntry& entry = kControls[static_cast<size_t>(id)];
    switch (entry.source) {
        case Source::Button:
            return state.GetButtonDown(entry.first);
        case Source::Dpad:
            return state.GetButtonDown(pad::kDpadRight) || state.GetButtonDown(pad::kDpadLeft) ||
                   state.GetButtonDown(pad::kDpadUp) || state.GetButtonDown(pad::kDpadDown);
        // Analog controls have no moment of pressing here; GamepadAction applies its press and
        // release points to what Read returns instead.
        case Source::Axis:
        case Source::Stick:
            return false;
    }
    return false;
}

// The match is exact, prefix and case included. For example, "<Gamepad>/leftStick/x" is the fourth
// entry and gives a Scalar handle with id 3.
std::optional<GamepadControlPath> FindGamepadControl(std::string_view path) {
    for (size_t i = 0; i < kControls.size(); ++i) {
        if (kControls[i].path == path)
            return GamepadControlPath{kControls[i].kind, static_cast<int>(i)};
    }
    return std::nullopt;
}

}  // namespace annelid
