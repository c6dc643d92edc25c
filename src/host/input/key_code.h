#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace host {

namespace detail {
// Keys without a character carry their scan code with bit 30 set.
constexpr int32_t NonCharacterKey(int32_t scanCode) {
    return scanCode | (1 << 30);
}
}  // namespace detail

// A keyboard key. The numbers are SDL's key codes, so a key read from the
// keyboard, stored in the save file and shown on the key-binding screen is the
// same number everywhere: character keys are their ASCII codes (letters in lower
// case), the others carry bit 30. Keys not listed here still arrive as their
// SDL number cast to KeyCode.
enum class KeyCode : int32_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Quote = 39,
    Comma = 44,
    Minus = 45,
    Period = 46,
    Slash = 47,
    Digit0 = 48,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Semicolon = 59,
    Equals = 61,
    LeftBracket = 91,
    Backslash = 92,
    RightBracket = 93,
    Backquote = 96,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    CapsLock = detail::NonCharacterKey(57),
    F1 = detail::NonCharacterKey(58),
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Insert = detail::NonCharacterKey(73),
    Home = detail::NonCharacterKey(74),
    PageUp = detail::NonCharacterKey(75),
    End = detail::NonCharacterKey(77),
    PageDown = detail::NonCharacterKey(78),
    RightArrow = detail::NonCharacterKey(79),
    LeftArrow = detail::NonCharacterKey(80),
    DownArrow = detail::NonCharacterKey(81),
    UpArrow = detail::NonCharacterKey(82),
    LeftControl = detail::NonCharacterKey(224),
    LeftShift = detail::NonCharacterKey(225),
    LeftAlt = detail::NonCharacterKey(226),
    RightControl = detail::NonCharacterKey(228),
    RightShift = detail::NonCharacterKey(229),
    RightAlt = detail::NonCharacterKey(230),
};

struct KeyNameEntry {
    KeyCode key;
    std::string_view name;
};

// Every key above with the name the key-binding screen and the hints show
// ("A", "7", "Space", "UpArrow"), in code order.
std::span<const KeyNameEntry> KeyNames();
// Empty for a key without a name.
std::string_view KeyName(KeyCode key);
std::optional<KeyCode> KeyFromName(std::string_view name);

}  // namespace host
