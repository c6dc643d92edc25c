#pragma once

#include "input/input_order.h"

namespace annelid {

// The pointer's hover and clicks reach the rows after the input updaters have
// written the frame's actions and before the selector reads them, so a tap
// selects the row it lands on before the selector activates the selected row.
inline constexpr int kMenuPointerOrder = kInputUpdaterOrder + 100;

}  // namespace annelid
