#pragma once

#include <functional>
#include <memory>

#include "flow/game_state.h"
#include "host/core/clock.h"
#include "host/core/engine.h"
#include "host/core/registry.h"
#include "input/move_script.h"
#include "input/scripted_moves.h"
#include "level/level_manager.h"
#include "power/power_manager.h"

namespace annelid {

// The scene of a whole run: the engine and the game object that holds the game
// state, the input state and its updaters, the power manager and the level
// loop. Levels come and go inside it (LevelInstance); what is here outlives
// them all. Without device updaters the input is fed from a move script.
class GameScene {
public:
    // Puts the device updaters on the game object, after the input state they write.
    using AddUpdaters = std::function<void(host::GameObject& game)>;

    GameScene(std::unique_ptr<host::IClock> clock, const host::ComponentRegistry& registry,
              const AddUpdaters& addUpdaters = nullptr);
    // The input state is class-wide; it goes back to its start values with the run.
    ~GameScene();
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    host::Engine& engine() { return engine_; }
    host::Scene& scene() { return engine_.scene(); }
    GameStateManager& states() { return *states_; }
    PowerManager& power() { return *power_; }
    LevelManager& manager() { return *manager_; }
    const LevelManager& manager() const { return *manager_; }
    // The move feed of a scene without device updaters; null otherwise.
    ScriptedMoves* scripted() { return scripted_; }
    double Now() { return engine_.scene().time().time; }

    void Frame() { engine_.Frame(); }
    // Frames until `done` holds after a frame, or `seconds` of game time have passed.
    bool RunFor(double seconds, const std::function<bool()>& done);
    // Nothing of the last turn is left to play, or the level has ended.
    bool TurnSettled() const { return manager_->TurnOver() || !manager_->levelLoaded; }
    // Frames until the turn has settled; true at once when it has.
    bool RunUntilTurnOver(double seconds);
    // Plays one scripted input as a key pressed by the player: written for one
    // frame, acted on by the level loop in the next, and the turn it starts run
    // on the clock until it settles (at most `seconds`).
    bool PlayInput(MoveInput input, double seconds);
    // Undo steps in the history (the settled start not counted).
    int StoredMoves() const;

private:
    host::Engine engine_;
    GameStateManager* states_ = nullptr;
    PowerManager* power_ = nullptr;
    LevelManager* manager_ = nullptr;
    ScriptedMoves* scripted_ = nullptr;
};

}  // namespace annelid
