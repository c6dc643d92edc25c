#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/scene.h"
#include "movement/level_builder.h"
#include "movement/puzzle_play.h"
#include "support/board_drawing.h"
#include "support/directions.h"

namespace annelid::testing {

// What a drawing cannot show, because the board text shows it alike.
struct DrawnTraits {
    // Marks of the worms other worms may shove.
    std::string shovable = {};
    // Names of the pushable blocks beams pass through.
    std::string transparent = {};
    // Names of the fixed blocks that are walls: a retriever and no controller.
    std::string walls = {};
};

// A level built with the movement rules alone from a drawing in the board
// text's legend (support/board_drawing.h); it has no goals. A head faces as
// its arrow says; worm 1 starts selected.
class DrawnLevel {
public:
    DrawnLevel(host::Scene& scene, const std::vector<std::string_view>& rows, const DrawnTraits& traits = {});

    // The board as the drawing would show it now, rows joined by newlines.
    std::string Board() const;
    Head& HeadAt(char mark) const;
    Entity& EntityAt(host::Int2 cell) const;
    // The glyphs of the controllers' entities, in order.
    std::string Names(const std::vector<MovementController*>& controllers) const;

    LevelBuilder builder;
    PuzzlePlay play;

private:
    std::string GlyphOf(const Entity& e) const;

    int32_t width_ = 0;
    int32_t height_ = 0;
    std::map<const Entity*, std::string> glyphs_;
    std::map<char, Head*> heads_;
};

}  // namespace annelid::testing
