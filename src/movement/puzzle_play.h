#pragma once

#include <vector>

#include "commands/executor.h"
#include "host/core/game_object.h"
#include "host/core/int2.h"
#include "movement/movement_controller.h"
#include "world/head.h"
#include "world/world.h"

namespace annelid {

// Plays a level by the rules alone: level start, one stored undo step per move,
// undo, restart and worm switching, with no timers and no power network. The
// level loop does the same around its timers and the network; tests, benchmarks
// and tools drive this directly.
class PuzzlePlay {
public:
    // The world is the one of the root's WorldHolder (or a component derived from
    // it); a root without one gets an empty world, so nothing can move.
    explicit PuzzlePlay(host::GameObject& levelRoot);

    // Registers every worm segment and machine (hierarchy order), links the worms
    // of the worm start list, records the start snapshot, stores the bottom
    // session and selects the first head.
    void Start();

    // The commands the controllers give for one step, not run.
    CommandList StepCommands(host::Int2 direction);
    // Runs one step as one batch plus the batch that gives the selection back on
    // undo, stored as one undo step. False (nothing recorded) when nothing moves.
    bool Move(host::Int2 direction);
    bool Undo();
    // Removes the spawned entities, empties the history and runs the start snapshot.
    void Restart();
    // Selects the next head in hierarchy order that is neither completed nor
    // destroyed; false when there is no other.
    bool SwitchWorm();
    void Select(Head& head);

    Head* Selected() const { return selected_; }
    const std::vector<Head*>& Heads() const { return heads_; }
    World& world() const { return *world_; }
    Executor& executor() { return executor_; }

private:
    void SelectFirst();

    host::GameObject* root_;
    World noWorld_;
    World* world_;
    Executor executor_;
    std::vector<Head*> heads_;
    std::vector<InputController*> controllers_;
    Head* selected_ = nullptr;
};

}  // namespace annelid
