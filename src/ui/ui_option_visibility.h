#pragma once

#include <cstdint>

namespace annelid {

// The contexts an option row is shown in; a row with both bits shows in both.
enum class UIOptionVisibility : uint32_t {
    None = 0,
    Game = 1,   // outside levels: the world map's menus
    Level = 2,  // inside a level: the pause menu
};

constexpr UIOptionVisibility operator|(UIOptionVisibility a, UIOptionVisibility b) {
    return static_cast<UIOptionVisibility>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}

constexpr bool SharesBit(UIOptionVisibility a, UIOptionVisibility b) {
    return (static_cast<uint32_t>(a) & static_cast<uint32_t>(b)) != 0;
}

}  // namespace annelid
