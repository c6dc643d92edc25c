#pragma once

#include <cstdint>

#include "host/core/object_template.h"
#include "host/core/registry.h"

namespace annelid {

// Every position a level can reach from its start, and how many of them can
// no longer be won: the figure a designer reads to see how forgiving a level is.
struct Reachable {
    // Distinct positions reached, the start included; a win ends play, so the
    // won position is not one of them.
    int64_t positions = 0;
    // Positions from which no sequence of moves wins.
    int64_t deadEnds = 0;
    // More positions than the limit: `positions` is the limit and `deadEnds` means nothing.
    bool overLimit = false;
};

// Breadth-first over every move from every position (a win does not stop it),
// then back from the positions one move from a win. `compactTurns` as for the
// search: off, every turn goes through the real rules.
Reachable ExploreReachable(const host::ObjectTemplate& level, const host::ComponentRegistry& registry,
                           int64_t maxPositions, bool compactTurns = true);

}  // namespace annelid
