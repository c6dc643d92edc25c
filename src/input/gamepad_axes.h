#pragma once

#include <string_view>

#include "host/input/input_state.h"

namespace annelid {

// The game's input configuration of named gamepad axes and buttons: which
// standard control each "XI_*" name reads, and the smoothing of the primary
// stick pair.
//
//   XI_Horizontal, XI_Vertical    left stick, smoothed; Vertical grows downwards
//   XI_Horizontal2, XI_Vertical2  d-pad, raw; Vertical2 grows upwards
//   XI_Trigger                    right trigger minus left trigger
//   XI_Back east, XI_Restart north, XI_Select south, XI_Menu start,
//   XI_Return select (view), XI_RT right shoulder, XI_LT left shoulder
//
// Smoothing eases a smoothed axis towards the stick by `kSensitivity` per
// second, but snaps to rest (and through it on a reversal) at once, so a
// released stick never moves anything after the release.
class GamepadAxes {
public:
    static constexpr float kSensitivity = 6.0f;

    // Reads the frame's devices and advances the smoothing by `deltaTime`.
    void Update(const host::InputState& state, float deltaTime);

    // Smoothed where the configuration says so, else as GetAxisRaw. 0 for an unknown name.
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;
    // Pressed in this frame / held.
    bool GetButtonDown(std::string_view name) const;
    bool GetButton(std::string_view name) const;

private:
    const host::InputState* state_ = nullptr;
    float horizontal_ = 0.0f;
    float vertical_ = 0.0f;
};

}  // namespace annelid
