#pragma once

#include <functional>
#include <optional>

#include "headless/game_scene.h"
#include "headless/level_instance.h"
#include "host/core/object_template.h"
#include "host/core/registry.h"
#include "input/scripted_moves.h"
#include "level/level_manager.h"
#include "level/level_seams.h"

namespace annelid {

// A level played without window or sound on a simulated 60 Hz clock: a game
// scene fed by scripted inputs, with the level instantiated into it and started
// as the game flow starts it. The headless player, replays and tests all run on this.
class HeadlessLevel final {
public:
    // `network` replaces the power manager (tests script their own reactions).
    HeadlessLevel(const host::ObjectTemplate& level, const host::ComponentRegistry& registry,
                  IPowerNetwork* network = nullptr);
    HeadlessLevel(const HeadlessLevel&) = delete;
    HeadlessLevel& operator=(const HeadlessLevel&) = delete;

    GameScene& game() { return game_; }
    host::Engine& engine() { return game_.engine(); }
    LevelManager& manager() { return game_.manager(); }
    const LevelManager& manager() const { return game_.manager(); }
    ScriptedMoves& input() { return *game_.scripted(); }
    host::GameObject& root() { return level_.root(); }
    double Now() { return game_.Now(); }

    void Frame() { game_.Frame(); }
    // Frames until `done` holds after a frame, or `seconds` of game time have passed.
    bool RunFor(double seconds, const std::function<bool()>& done) { return game_.RunFor(seconds, done); }
    // Frames until the turn is over or the level has ended.
    bool RunUntilTurnOver(double seconds) { return game_.RunUntilTurnOver(seconds); }
    // One input given as the player gives it, and its turn run out on the clock.
    bool PlayInput(MoveInput input, double seconds) { return game_.PlayInput(input, seconds); }

    // How the level ended: completed or not; nothing while it is still loaded.
    std::optional<bool> Unloaded() const { return level_.Unloaded(); }
    double UnloadedAt() const { return level_.UnloadedAt(); }
    // Undo steps in the history (the settled start not counted).
    int StoredMoves() const { return game_.StoredMoves(); }

private:
    GameScene game_;
    LevelInstance level_;
};

}  // namespace annelid
