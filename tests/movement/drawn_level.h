#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/scene.h"
#include "movement/level_builder.h"
#include "movement/puzzle_play.h"

namespace annelid::testing {

// A level built from a drawing, top row first:
//   #  terrain            .  open floor
//   H K  worm heads       G  a head other worms may shove
//   h k g  their bodies (chained from the head through neighbouring cells)
//   o  a loose body       B C D E  one-cell pushable blocks
//   M N  multi-cell pushable blocks (all cells of one letter)
//   T  a transparent pushable block
//   X  a machine that cannot be pushed      W  a wall without a controller
// A head faces away from its first body, or right when alone. The first head in
// reading order starts selected.
class DrawnLevel {
public:
    DrawnLevel(host::Scene& scene, const std::vector<std::string_view>& rows);

    // The board as the drawing would show it now; attached bodies take the
    // letter of their head, loose ones show as 'o'.
    std::string Board() const;
    Head& HeadAt(char glyph) const;
    Entity& EntityAt(host::Int2 cell) const;
    // Glyphs of the entities that evaluating a shove from `mover` would move, in order.
    std::string Names(const std::vector<MovementController*>& controllers) const;

    LevelBuilder builder;
    PuzzlePlay play;

private:
    char GlyphOf(const Entity& e) const;

    int32_t width_ = 0;
    int32_t height_ = 0;
    std::map<const Entity*, char> glyphs_;
    std::map<char, Head*> heads_;
};

// Joins drawing rows with newlines, as Board() prints them.
std::string Join(const std::vector<std::string_view>& rows);

inline constexpr host::Int2 kRight{1, 0};
inline constexpr host::Int2 kLeft{-1, 0};
inline constexpr host::Int2 kUp{0, 1};
inline constexpr host::Int2 kDown{0, -1};

}  // namespace annelid::testing
