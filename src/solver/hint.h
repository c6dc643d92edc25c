#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/core/object_template.h"
#include "host/core/registry.h"
#include "input/move_script.h"
#include "solver/solver.h"

namespace annelid {

enum class HintKind {
    // `inputs` is the next move of a shortest solution.
    NextMove,
    // No win is reachable; `undos` undos lead back to a position that can be won.
    DeadEnd,
    // The level has already been won.
    Won,
    // The search hit its limit before it could tell.
    Unknown,
};

struct Hint {
    HintKind kind = HintKind::Unknown;
    // The inputs of the next move: worm switches, then one step ("NL", "U").
    std::string inputs;
    // Moves still needed from here on the shortest solution.
    int32_t movesLeft = 0;
    // For a dead end: undos back to a winnable position; -1 when even the start cannot be won.
    int32_t undos = 0;
    int64_t states = 0;
    // Unknown because the deadline came.
    bool outOfTime = false;
};

// What the player should do next, from the position `after` leaves the level in.
Hint NextMoveHint(const host::ObjectTemplate& level, const host::ComponentRegistry& registry,
                  const std::vector<MoveInput>& after, int64_t maxStates);
// The same with the search's options: `after`, the state limit (for each of
// the searches a dead end takes) and the deadline (for all of them together).
Hint NextMoveHint(const host::ObjectTemplate& level, const host::ComponentRegistry& registry,
                  const SolveOptions& options);

}  // namespace annelid
