#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "host/core/int2.h"

namespace annelid::compact {

// The compact turn's lists are a handful of entries: a scan beats a set.
inline bool Holds(const std::vector<int32_t>& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

inline bool HoldsCell(const std::vector<host::Int2>& list, host::Int2 cell) {
    return std::find(list.begin(), list.end(), cell) != list.end();
}

}  // namespace annelid::compact
