#pragma once

#include <cstdint>

namespace annelid {

// The abstract actions every device is mapped onto each frame. Axes carry a
// signed magnitude in every frame the device gives one; buttons carry 1 in
// the frame of the press.
enum class InputAction : int32_t {
    Horizontal = 0,  // axis: in Normal mode positive is right
    Vertical = 1,    // axis: in Normal mode positive is up
    Back = 2,        // button: undo; in menus, close the open menu
    Restart = 3,     // button
    Menu = 4,        // button: open the default menu; in menus, close it
    Select = 5,      // button: confirm, choose
    Scroll = 6,      // axis: zoom this frame
    Return = 7,      // button: leave the level; in menus, close the open menu
    Switch = 8,      // axis or button: switch worm, the sign gives the direction
};

// Normal while a level is played; Alt on the map, in menus between levels and
// while a level loads. The same device input means different values in each.
enum class InputMode : int32_t {
    Normal = 0,
    Alt = 1,
};

}  // namespace annelid
