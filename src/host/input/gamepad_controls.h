#pragma once

#include <array>
#include <string_view>

namespace host::gamepad {

// The controls of a standard gamepad under the names a gamepad source sets in
// InputState: every connected pad reports as this one gamepad. The names carry
// no device library, so game code and scripted input can use them too.
//
// Axes: sticks in [-1, 1] with +x right and +y up, a radial dead zone already
// applied; triggers in [0, 1]. Buttons follow the usual frame rules of keys.
inline constexpr std::string_view kLeftStickX = "Gamepad LeftStickX";
inline constexpr std::string_view kLeftStickY = "Gamepad LeftStickY";
inline constexpr std::string_view kRightStickX = "Gamepad RightStickX";
inline constexpr std::string_view kRightStickY = "Gamepad RightStickY";
inline constexpr std::string_view kLeftTrigger = "Gamepad LeftTrigger";
inline constexpr std::string_view kRightTrigger = "Gamepad RightTrigger";

// Face buttons by position, so they mean the same on every layout.
inline constexpr std::string_view kButtonSouth = "Gamepad ButtonSouth";
inline constexpr std::string_view kButtonEast = "Gamepad ButtonEast";
inline constexpr std::string_view kButtonWest = "Gamepad ButtonWest";
inline constexpr std::string_view kButtonNorth = "Gamepad ButtonNorth";
inline constexpr std::string_view kLeftShoulder = "Gamepad LeftShoulder";
inline constexpr std::string_view kRightShoulder = "Gamepad RightShoulder";
inline constexpr std::string_view kStart = "Gamepad Start";
inline constexpr std::string_view kSelect = "Gamepad Select";  // back / view
inline constexpr std::string_view kGuide = "Gamepad Guide";
inline constexpr std::string_view kLeftStickPress = "Gamepad LeftStickPress";
inline constexpr std::string_view kRightStickPress = "Gamepad RightStickPress";
inline constexpr std::string_view kDpadUp = "Gamepad DpadUp";
inline constexpr std::string_view kDpadDown = "Gamepad DpadDown";
inline constexpr std::string_view kDpadLeft = "Gamepad DpadLeft";
inline constexpr std::string_view kDpadRight = "Gamepad DpadRight";

inline constexpr std::array<std::string_view, 6> kAxes = {kLeftStickX,  kLeftStickY,  kRightStickX,
                                                          kRightStickY, kLeftTrigger, kRightTrigger};
inline constexpr std::array<std::string_view, 15> kButtons = {
    kButtonSouth,     kButtonEast, kButtonWest, kButtonNorth, kLeftShoulder,
    kRightShoulder,   kStart,      kSelect,     kGuide,       kLeftStickPress,
    kRightStickPress, kDpadUp,     kDpadDown,   kDpadLeft,    kDpadRight};

// Stick dead zone: a deflection below the inner radius reads as rest (worn
// sticks never quite centre), one beyond the outer radius as full; between,
// the length is rescaled so the reading still starts at 0 and ends at 1.
inline constexpr float kStickDeadZoneInner = 0.125f;
inline constexpr float kStickDeadZoneOuter = 0.925f;

}  // namespace host::gamepad
