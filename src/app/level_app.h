#pragma once

#include "app/game_options.h"

namespace annelid {

// Opens the window (or an offscreen surface) and plays levels in it: the given
// level, or every shipped level in order, each following the last once won.
// Returns the process exit code: 0 after play, 1 when no window or GL context
// could be had, 2 for a bad level file or missing content (styles, clips, a font).
int RunLevelApp(const GameOptions& options);

}  // namespace annelid
