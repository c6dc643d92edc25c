#pragma once

namespace annelid {

// The parts of a turn after its move, in the order the level loop plays them.
// The clocked loop waits between them; the clock-free turn runs them back to back.
enum class TurnStep {
    // Nothing left: the turn is over and the next move may start one.
    None,
    // Something was destroyed; play holds still before anything else.
    DestructionPause,
    // The next reaction batch of the current session.
    Batch,
    // A batch changed what powers what: the network is asked again.
    Evaluation,
    // The settled turn destroyed a head: the level takes the step back.
    AutomaticUndo,
};

// What one move did once its turn had settled.
enum class TurnOutcome {
    // No command was made (a step into a wall the head already faces): no turn.
    NoMove,
    // A turn was played and stored; it can be undone.
    Moved,
    // A head was destroyed; the level took the turn back, as it does in play.
    Refused,
    // Every worm reached its goal; the level has ended.
    Won,
};

}  // namespace annelid
