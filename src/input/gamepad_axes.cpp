#include "input/gamepad_axes.h"

#include <array>
#include <cmath>

#include "host/core/math.h"
#include "host/input/gamepad_controls.h"

namespace annelid {

namespace {

namespace pad = host::gamepad;

struct NamedButton {
    std::string_view name;
    std::string_view control;
};

constexpr std::array<NamedButton, 7> kButtons = {{
    {"XI_Back", pad::kButtonEast},
    {"XI_Restart", pad::kButtonNorth},
    {"XI_Select", pad::kButtonSouth},
    {"XI_Menu", pad::kStart},
    {"XI_Return", pad::kSelect},
    {"XI_RT", pad::kRightShoulder},
    {"XI_LT", pad::kLeftShoulder},
}};

// An unknown name gives an empty view, which the button getters treat as not pressed.
std::string_view ControlOf(std::string_view name) {
    for (const NamedButton& b : kButtons) {
        if (b.name == name)
            return b.control;
    }
    return {};
}

float Held(const host::InputState& state, std::string_view button) {
    return state.GetButton(button) ? 1.0f : 0.0f;
}

// At 0.05 s a step is 6 * 0.05 = 0.3, so a fully pushed stick takes about 1/6 s from rest. On a
// reversal from 0.8 to a raw -1 the value restarts at 0 and reaches -0.3 in the same call.
float Smooth(float current, float raw, float deltaTime) {
    if (raw == 0.0f)
        return 0.0f;
    if (current * raw < 0.0f)
        current = 0.0f;
    return host::MoveTowards(current, raw, GamepadAxes::kSensitivity * deltaTime);
}

}  // namespace

void GamepadAxes::Update(const host::InputState& state, float deltaTime) {
    // Must be set before the lookups below, which read through it. Only the address is kept, so
    // the state has to outlive later getter calls.
    state_ = &state;
    horizontal_ = Smooth(horizontal_, GetAxisRaw("XI_Horizontal"), deltaTime);
    vertical_ = Smooth(vertical_, GetAxisRaw("XI_Vertical"), deltaTime);
}

float GamepadAxes::GetAxis(std::string_view name) const {
    if (name == "XI_Horizontal")
        return horizontal_;
    if (name == "XI_Vertical")
        return vertical_;
    return GetAxisRaw(name);
}

float GamepadAxes::GetAxisRaw(std::string_view name) const {
    if (!state_)
        return 0.0f;
    const host::InputState& s = *state_;
    if (name == "XI_Horizontal")
        return s.GetAxisRaw(pad::kLeftStickX);
    if (name == "XI_Vertical")
        return -s.GetAxisRaw(pad::kLeftStickY);
    if (name == "XI_Horizontal2")
        return Held(s, pad::kDpadRight) - Held(s, pad::kDpadLeft);
    if (name == "XI_Vertical2")
        return Held(s, pad::kDpadUp) - Held(s, pad::kDpadDown);
    if (name == "XI_Trigger")
        return s.GetAxisRaw(pad::kRightTrigger) - s.GetAxisRaw(pad::kLeftTrigger);
    return 0.0f;
}

bool GamepadAxes::GetButtonDown(std::string_view name) const {
    std::string_view control = ControlOf(name);
    return state_ && !control.empty() && state_->GetButtonDown(control);
}

bool GamepadAxes::GetButton(std::string_view name) const {
    std::string_view control = ControlOf(name);
    return state_ && !control.empty() && state_->GetButton(control);
}

}  // namespace annelid
