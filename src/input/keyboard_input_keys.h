#pragma once

#include <array>
#include <string_view>

#include "host/input/key_code.h"

namespace annelid {

// The player's twelve key bindings, a plain record the save file stores and
// the key-binding screen edits (on a copy, copied back). `_return` is kept for
// the file but the keyboard does not read it.
struct KeyboardInputKeys {
    host::KeyCode _up = host::KeyCode::W;
    host::KeyCode _down = host::KeyCode::S;
    host::KeyCode _left = host::KeyCode::A;
    host::KeyCode _right = host::KeyCode::D;
    host::KeyCode _undo = host::KeyCode::Space;
    host::KeyCode _restart = host::KeyCode::T;
    host::KeyCode _select = host::KeyCode::Space;
    host::KeyCode _menu = host::KeyCode::Escape;
    host::KeyCode _return = host::KeyCode::Tab;
    host::KeyCode _scrollP = host::KeyCode::E;
    host::KeyCode _scrollN = host::KeyCode::Q;
    host::KeyCode _switch = host::KeyCode::F;

    static KeyboardInputKeys GetDefault() { return KeyboardInputKeys{}; }
    void Copy(const KeyboardInputKeys& copy) { *this = copy; }

    bool operator==(const KeyboardInputKeys&) const = default;
};

struct KeyboardInputKeyField {
    std::string_view name;
    host::KeyCode KeyboardInputKeys::*member;
};

// The fields in their stored order, under their stored names.
inline constexpr std::array<KeyboardInputKeyField, 12> kKeyboardInputKeyFields = {{
    {"_up", &KeyboardInputKeys::_up},
    {"_down", &KeyboardInputKeys::_down},
    {"_left", &KeyboardInputKeys::_left},
    {"_right", &KeyboardInputKeys::_right},
    {"_undo", &KeyboardInputKeys::_undo},
    {"_restart", &KeyboardInputKeys::_restart},
    {"_select", &KeyboardInputKeys::_select},
    {"_menu", &KeyboardInputKeys::_menu},
    {"_return", &KeyboardInputKeys::_return},
    {"_scrollP", &KeyboardInputKeys::_scrollP},
    {"_scrollN", &KeyboardInputKeys::_scrollN},
    {"_switch", &KeyboardInputKeys::_switch},
}};

}  // namespace annelid
