#pragma once

#include <cstdint>

namespace host {

// An immediate-mode user-interface event, delivered to every active component's
// OnGui after the frame's late updates.
struct GuiEvent {
    enum class Kind { KeyDown, KeyUp, MouseDown, MouseUp, TextInput };
    Kind kind = Kind::KeyDown;
    int32_t keyCode = 0;  // SDL key code values for keys
    bool shift = false;
    bool control = false;
    bool alt = false;
    int mouseButton = 0;
    char32_t character = 0;
};

}  // namespace host
