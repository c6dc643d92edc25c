#pragma once

namespace annelid {

// Execution orders that keep input frame-scoped: updaters write before any
// reader (order 0 and up) runs its Update, and GlobalInput's LateUpdate
// clears the values after everyone else's LateUpdate.
inline constexpr int kInputUpdaterOrder = -1000;
inline constexpr int kGlobalInputOrder = 1000000;

}  // namespace annelid
