#pragma once

#include <memory>

#include "app/game_content.h"
#include "app/game_world.h"
#include "headless/game_scene.h"
#include "host/core/engine.h"
#include "input/scripted_moves.h"
#include "level/level_manager.h"
#include "levelfile/level_file.h"
#include "meshes/styles.h"

namespace host {
class Window;
}

namespace annelid {

class ClipLibrary;

// One level played on its own as `annelid --level` plays it: the game scene
// with the window's devices (or scripted moves when `window` is null), the
// level loaded by the game manager without a slot, ready to play once built.
class LevelScene final {
public:
    LevelScene(const LevelFile& level, const host::ComponentRegistry& registry, const Styles& styles,
               const ClipLibrary& clips, host::Window* window, std::unique_ptr<host::IClock> clock);
    // Without clips: everything but the victory animation's clip.
    LevelScene(const LevelFile& level, const host::ComponentRegistry& registry, const Styles& styles,
               host::Window* window, std::unique_ptr<host::IClock> clock);
    LevelScene(const LevelScene&) = delete;
    LevelScene& operator=(const LevelScene&) = delete;

    GameWorld& world() { return *world_; }
    GameScene& game() { return world_->game(); }
    host::Engine& engine() { return game().engine(); }
    host::Scene& scene() { return game().scene(); }
    LevelManager& manager() { return game().manager(); }
    // The move feed of a scene without a window; null otherwise.
    ScriptedMoves* scripted() { return game().scripted(); }
    // The device state of a scene with a window; null otherwise.
    const host::InputState* devices() const { return world_->devices(); }

    void Frame() { world_->Frame(); }
    bool TurnOver() const { return world_->game().TurnSettled() || ended; }
    // Undo steps stored so far (the settled start not counted).
    int StoredMoves() const { return world_->game().StoredMoves(); }

    bool ended = false;
    bool won = false;
    bool quitRequested() const { return world_->quitRequested; }

private:
    GameContent content_;
    std::unique_ptr<GameWorld> world_;
};

// Registers every component type the game's scenes use.
void RegisterGameComponents(host::ComponentRegistry& registry);

}  // namespace annelid
