/*
 * Translates between key codes and their names through one constant table. KeyName searches it by
 * code with a binary search, so the entries must stay in ascending code order; a new key goes in
 * at its numeric place, not at the end. Keys carrying bit 30 have values far above the character
 * codes, which is why CapsLock and the keys after it follow Delete. KeyFromName scans the same
 * table by name, and KeyNames exposes it whole.
 */
#include "host/input/key_code.h"

#include <algorithm>
#include <array>

namespace host {

namespace {

// The hints draw a key by the first letter of its name, so the arrows' names
// must begin with their direction.
constexpr std::array kNames = {
    KeyNameEntry{KeyCode::Backspace, "Backspace"},
    KeyNameEntry{KeyCode::Tab, "Tab"},
    KeyNameEntry{KeyCode::Return, "Return"},
    KeyNameEntry{KeyCode::Escape, "Escape"},
    KeyNameEntry{KeyCode::Space, "Space"},
    KeyNameEntry{KeyCode::Quote, "Quote"},
    KeyNameEntry{KeyCode::Comma, "Comma"},
    KeyNameEntry{KeyCode::Minus, "Minus"},
    KeyNameEntry{KeyCode::Period, "Period"},
    KeyNameEntry{KeyCode::Slash, "Slash"},
    KeyNameEntry{KeyCode::Digit0, "0"},
    KeyNameEntry{KeyCode::Digit1, "1"},
    KeyNameEntry{KeyCode::Digit2, "2"},
    KeyNameEntry{KeyCode::Digit3, "3"},
    KeyNameEntry{KeyCode::Digit4, "4"},
    KeyNameEntry{KeyCode::Digit5, "5"},
    KeyNameEntry{KeyCode::Digit6, "6"},
    KeyNameEntry{KeyCode::Digit7, "7"},
    KeyNameEntry{KeyCode::Digit8, "8"},
    KeyNameEntry{KeyCode::Digit9, "9"},
    KeyNameEntry{KeyCode::Semicolon, "Semicolon"},
    KeyNameEntry{KeyCode::Equals, "Equals"},
    KeyNameEntry{KeyCode::LeftBracket, "LeftBracket"},
    KeyNameEntry{KeyCode::Backslash, "Backslash"},
    KeyNameEntry{KeyCode::RightBracket, "RightBracket"},
    KeyNameEntry{KeyCode::Backquote, "Backquote"},
    KeyNameEntry{KeyCode::A, "A"},
    KeyNameEntry{KeyCode::B, "B"},
    KeyNameEntry{KeyCode::C, "C"},
    KeyNameEntry{KeyCode::D, "D"},
    KeyNameEntry{KeyCode::E, "E"},
    KeyNameEntry{KeyCode::F, "F"},
    KeyNameEntry{KeyCode::G, "G"},
    KeyNameEntry{KeyCode::H, "H"},
    KeyNameEntry{KeyCode::I, "I"},
    KeyNameEntry{KeyCode::J, "J"},
    KeyNameEntry{KeyCode::K, "K"},
    KeyNameEntry{KeyCode::L, "L"},
    KeyNameEntry{KeyCode::M, "M"},
    KeyNameEntry{KeyCode::N, "N"},
    KeyNameEntry{KeyCode::O, "O"},
    KeyNameEntry{KeyCode::P, "P"},
    KeyNameEntry{KeyCode::Q, "Q"},
    KeyNameEntry{KeyCode::R, "R"},
    KeyNameEntry{KeyCode::S, "S"},
    KeyNameEntry{KeyCode::T, "T"},
    KeyNameEntry{KeyCode::U, "U"},
    KeyNameEntry{KeyCode::V, "V"},
    KeyNameEntry{KeyCode::W, "W"},
    KeyNameEntry{KeyCode::X, "X"},
    KeyNameEntry{KeyCode::Y, "Y"},
    KeyNameEntry{KeyCode::Z, "Z"},
    KeyNameEntry{KeyCode::Delete, "Delete"},
    KeyNameEntry{KeyCode::CapsLock, "CapsLock"},
    KeyNameEntry{KeyCode::F1, "F1"},
    KeyNameEntry{KeyCode::F2, "F2"},
    KeyNameEntry{KeyCode::F3, "F3"},
    KeyNameEntry{KeyCode::F4, "F4"},
    KeyNameEntry{KeyCode::F5, "F5"},
    KeyNameEntry{KeyCode::F6, "F6"},
    KeyNameEntry{KeyCode::F7, "F7"},
    KeyNameEntry{KeyCode::F8, "F8"},
    KeyNameEntry{KeyCode::F9, "F9"},
    KeyNameEntry{KeyCode::F10, "F10"},
    KeyNameEntry{KeyCode::F11, "F11"},
    KeyNameEntry{KeyCode::F12, "F12"},
    KeyNameEntry{KeyCode::Insert, "Insert"},
    KeyNameEntry{KeyCode::Home, "Home"},
    KeyNameEntry{KeyCode::PageUp, "PageUp"},
    KeyNameEntry{KeyCode::End, "End"},
    KeyNameEntry{KeyCode::PageDown, "PageDown"},
    KeyNameEntry{KeyCode::RightArrow, "RightArrow"},
    KeyNameEntry{KeyCode::LeftArrow, "LeftArrow"},
    KeyNameEntry{KeyCode::DownArrow, "DownArrow"},
    KeyNameEntry{KeyCode::UpArrow, "UpArrow"},
    KeyNameEntry{KeyCode::LeftControl, "LeftControl"},
    KeyNameEntry{KeyCode::LeftShift, "LeftShift"},
    KeyNameEntry{KeyCode::LeftAlt, "LeftAlt"},
    KeyNameEntry{KeyCode::RightControl, "RightControl"},
    KeyNameEntry{KeyCode::RightShift, "RightShift"},
    KeyNameEntry{KeyCode::RightAlt, "RightAlt"},
};

}  // namespace

// The span points into the static table, so it stays valid for the whole run and copies nothing.
std::span<const KeyNameEntry> KeyNames() {
    return kNames;
}

std::string_view KeyName(KeyCode key) {
    // Finds the first entry whose code is not below the key. An entry out of order would make this
    // miss keys that are in the table.
    auto it = std::lower_bound(kNames.begin(), kNames.end(), key,
                               [](const KeyNameEntry& e, KeyCode k) { return e.key < k; });
    // The search stops at a neighbour when the code is absent: 60 lands on Equals (61), and None
    // (0) on Backspace (8), so the codes must be compared. The end test comes first because a code
    // above RightAlt has no entry to read.
    return it != kNames.end() && it->key == key ? it->name : std::string_view();
}

std::optional<KeyCode> KeyFromName(std::string_view name) {
    // The table is not in alphabetical order, so names need a linear scan. The match is exact,
    // including case: "A" gives code 97, while "a" finds nothing.
    for (const KeyNameEntry& entry : kNames) {
        if (entry.name == name)
            return entry.key;
    }
    // An unknown name yields no value rather than KeyCode::None, so callers can tell a failed
    // lookup from a real code.
    return std::nullopt;
}

}  // namespace host
