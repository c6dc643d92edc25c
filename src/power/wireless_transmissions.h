#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "host/core/int2.h"

namespace annelid {

class WirelessTransmission;

// The wireless links of the level being played, in the order the level loop
// collected them at level start (the level loop's `WirelessTransmissions`); empty
// between levels. Class-wide like the level loop that fills and clears it, one
// list per thread, so levels played on different threads do not share links.
class WirelessTransmissions {
public:
    static void Set(std::vector<WirelessTransmission*> list);
    static void Clear();
    static const std::vector<WirelessTransmission*>& List();

    // The positions in the list of the links within Manhattan distance `reach` of
    // `cell`, ascending. Inside an IndexScope a large list answers from a cell
    // index built on the first call; otherwise the whole list is scanned.
    static void Near(host::Int2 cell, int32_t reach, std::vector<size_t>& out);

    // While one lives, nothing moves, so the link positions can be indexed once.
    // The power simulation opens one around each propagation.
    class IndexScope {
    public:
        IndexScope();
        ~IndexScope();
        IndexScope(const IndexScope&) = delete;
        IndexScope& operator=(const IndexScope&) = delete;
    };
};

}  // namespace annelid
