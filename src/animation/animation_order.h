#pragma once

namespace annelid {

// Presentation runs after the game's own per-frame steps (order 0), so it
// shows the model as the frame left it: a move made this frame glides from
// this frame on, and at instant speed it is already in place when drawn.
inline constexpr int kAnimationOrder = 500;

}  // namespace annelid
