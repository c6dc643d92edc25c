#pragma once

#include <string>

#include "host/core/game_object.h"

namespace annelid {

// The board of a level as text, for replays and the headless player. Each grid
// row is one line, top row (highest y) first, two characters a cell:
//   ##  terrain (#2 to #9 for other terrain bytes)   .   open floor
//   1>  head of worm 1 facing right (< left, ^ up, v down)
//   1o  body of worm 1                                o   loose body
//   []  pushable block cell      XX  fixed block cell      ()  free goal
//   **  any other entity
// It shows what the cell table holds, which is what the rules see: a finished
// worm has left the grid. Then one line per worm, in head order.
std::string BoardText(const host::GameObject& levelRoot);

}  // namespace annelid
