#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/int2.h"

namespace annelid {

// One input of a move string: a step, an undo, a restart or a worm switch.
enum class MoveInput { Up, Down, Left, Right, Undo, Restart, Next, Previous };

// Letters U D L R (U is +y), Z undo, X restart, N next worm, P previous worm;
// spaces are ignored. Nothing, with `error` naming the letter and its
// position (counted from 1), when the text holds anything else.
std::optional<std::vector<MoveInput>> ParseMoves(std::string_view text, std::string& error);

bool IsStep(MoveInput input);
host::Int2 StepDirection(MoveInput input);
char MoveLetter(MoveInput input);

}  // namespace annelid
