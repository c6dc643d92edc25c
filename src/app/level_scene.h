#pragma once

#include <memory>

#include "headless/game_scene.h"
#include "headless/level_instance.h"
#include "host/core/engine.h"
#include "host/input/input_service.h"
#include "input/keyboard_input_keys.h"
#include "input/scripted_moves.h"
#include "level/level_manager.h"
#include "level/level_seams.h"
#include "levelfile/level_file.h"
#include "meshes/styles.h"

namespace host {
class Window;
class SdlGamepadInput;
}  // namespace host

namespace annelid {

class CameraManager;
class ClipLibrary;
class GameStateManager;

// One level set up to play as the game plays it: a game scene with the
// window's devices (or scripted moves when `window` is null), the camera rig
// and the pointer picking, and the level instantiated into it, dressed in its
// looks and animations, and started.
class LevelScene final : public ILevelFlow {
public:
    LevelScene(const LevelFile& level, const host::ComponentRegistry& registry, const Styles& styles,
               const ClipLibrary& clips, host::Window* window, std::unique_ptr<host::IClock> clock);
    // Without clips: everything but the victory animation's clip.
    LevelScene(const LevelFile& level, const host::ComponentRegistry& registry, const Styles& styles,
               host::Window* window, std::unique_ptr<host::IClock> clock);
    LevelScene(const LevelScene&) = delete;
    LevelScene& operator=(const LevelScene&) = delete;
    ~LevelScene() override;

    GameScene& game() { return game_; }
    host::Engine& engine() { return game_.engine(); }
    host::Scene& scene() { return game_.scene(); }
    LevelManager& manager() { return game_.manager(); }
    // The move feed of a scene without a window; null otherwise.
    ScriptedMoves* scripted() { return game_.scripted(); }
    // The device state of a scene with a window; null otherwise.
    const host::InputState* devices() const { return inputService_ ? &inputService_->state() : nullptr; }

    void Frame() { game_.Frame(); }
    bool TurnOver() const { return game_.TurnSettled() || ended; }
    // Undo steps stored so far (the settled start not counted).
    int StoredMoves() const { return game_.StoredMoves(); }

    void UnloadLevel(bool completed) override;
    bool ended = false;
    bool won = false;
    bool quitRequested = false;  // the window was closed

private:
    void AddDevices(host::GameObject& game);
    void AddCamera();
    void Dress(host::GameObject& root, const Styles& styles, const ClipLibrary& clips);

    // Before the game scene: the updaters look for the service when they are made,
    // and it lets go of the scene's hooks before the scene goes.
    std::unique_ptr<host::SdlGamepadInput> sdlInput_;
    std::unique_ptr<host::InputService> inputService_;
    KeyboardInputKeys keys_ = KeyboardInputKeys::GetDefault();
    GameScene game_;
    std::unique_ptr<LevelInstance> level_;
    CameraManager* camera_ = nullptr;
    const LevelStyle* style_ = nullptr;
};

// Registers every component type the game's scenes use.
void RegisterGameComponents(host::ComponentRegistry& registry);

}  // namespace annelid
