#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "headless/headless_level.h"
#include "host/core/int2.h"
#include "host/core/object_template.h"
#include "host/core/registry.h"
#include "input/move_script.h"
#include "level/turn_step.h"
#include "solver/state_key.h"

namespace annelid {

// One move of a solution: which head (its index in the level's head order)
// steps in which direction.
struct SolverMove {
    int32_t head = 0;
    MoveInput step = MoveInput::Up;
    bool operator==(const SolverMove&) const = default;
};

// Plays a level one whole turn at a time through the level loop's clock-free
// turn (the move, every reaction batch, every repeated evaluation, the
// automatic undo of a destroyed head, without the pauses the frame loop waits
// between them). The level starts, and scripted inputs are played, on the
// headless clock exactly as in play.
class TurnResolver {
public:
    // `network` replaces the power manager, as it does for the headless level.
    TurnResolver(const host::ObjectTemplate& level, const host::ComponentRegistry& registry,
                 IPowerNetwork* network = nullptr);
    TurnResolver(const TurnResolver&) = delete;
    TurnResolver& operator=(const TurnResolver&) = delete;

    // Gives inputs as the headless player does, each turn run out on the clock.
    // Stops early, returning false, when the level ends before the last one.
    bool PlayScripted(std::span<const MoveInput> inputs);

    TurnOutcome Play(SolverMove move);
    // Takes the last stored turn back; false when only the settled start is left.
    bool Undo();

    StateKey Key() const { return keys_.Read(); }
    Fingerprint KeyFingerprint() const { return keys_.ReadFingerprint(); }
    // The level ended with every worm on its goal.
    bool Won() const;
    bool Ended() const { return !level_->manager().levelLoaded; }
    int32_t HeadCount() const;
    // A head that can still move: not finished and not destroyed.
    bool HeadPlayable(int32_t head) const;
    int32_t Selected() const;
    // Selects `head` the way the player does, one "next worm" at a time;
    // returns how many were needed.
    int32_t SwitchTo(int32_t head);
    int32_t StoredTurns() const { return level_->StoredMoves(); }
    HeadlessLevel& level() { return *level_; }
    const StateKeyReader& keys() const { return keys_; }

private:
    std::unique_ptr<HeadlessLevel> level_;
    StateKeyReader keys_;
};

// The four steps in the order the solver tries them.
std::span<const MoveInput> SolverSteps();

}  // namespace annelid
