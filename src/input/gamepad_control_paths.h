#pragma once

#include <optional>
#include <string_view>

#include "host/core/math.h"
#include "host/input/input_state.h"

namespace annelid {

// What a control delivers: a 2D vector (sticks, the d-pad) or one number
// (buttons 0 or 1, triggers 0 ... 1, one stick axis -1 ... 1).
enum class ControlKind { Vector2, Scalar };

// A control of the standard gamepad named by a binding path such as
// "<Gamepad>/leftStick" or "<Gamepad>/buttonSouth", read from the frame's
// input state.
struct GamepadControlPath {
    ControlKind kind = ControlKind::Scalar;
    int id = 0;  // which control; only Read interprets it

    // A scalar control's value is in x.
    host::Vec2 Read(const host::InputState& state) const;
    // A button of the control went down in this frame (never for analog controls).
    bool WentDown(const host::InputState& state) const;
};

// Nothing for a path that names no control.
std::optional<GamepadControlPath> FindGamepadControl(std::string_view path);

}  // namespace annelid
