#pragma once

#include <optional>

#include "host/core/engine.h"
#include "host/core/object_template.h"
#include "host/core/registry.h"
#include "input/scripted_moves.h"
#include "level/level_manager.h"
#include "level/level_seams.h"

namespace annelid {

// A level played without window or sound on a simulated 60 Hz clock: a game
// object with the input state, a scripted input updater, the power manager and
// the level loop, and the level instantiated at the origin and started as the
// game flow starts it. The headless player, replays and tests all run on this.
class HeadlessLevel final : public ILevelFlow {
public:
    // `network` replaces the power manager (tests script their own reactions).
    HeadlessLevel(const host::ObjectTemplate& level, const host::ComponentRegistry& registry,
                  IPowerNetwork* network = nullptr);
    HeadlessLevel(const HeadlessLevel&) = delete;
    HeadlessLevel& operator=(const HeadlessLevel&) = delete;
    ~HeadlessLevel() override;

    host::Engine& engine() { return engine_; }
    LevelManager& manager() { return *manager_; }
    ScriptedMoves& input() { return *input_; }
    host::GameObject& root() { return *root_; }
    double Now() { return engine_.scene().time().time; }

    void Frame() { engine_.Frame(); }
    // Frames until `done` holds after a frame, or `seconds` of game time have passed.
    bool RunFor(double seconds, const std::function<bool()>& done);
    // Frames until the turn is over or the level has ended.
    bool RunUntilTurnOver(double seconds);

    // How the level ended: completed or not; nothing while it is still loaded.
    std::optional<bool> Unloaded() const { return unloaded_; }
    double UnloadedAt() const { return unloadedAt_; }
    // Undo steps in the history (the settled start not counted).
    int StoredMoves() const;

    void UnloadLevel(bool completed) override;

private:
    host::Engine engine_;
    LevelManager* manager_ = nullptr;
    ScriptedMoves* input_ = nullptr;
    host::GameObject* root_ = nullptr;
    std::optional<bool> unloaded_;
    double unloadedAt_ = 0.0;
};

}  // namespace annelid
