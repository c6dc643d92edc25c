#pragma once

#include <memory>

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

class ClipLibrary;
class GameStateManager;

// One level set up to play as the game plays it: the game objects (input,
// power manager, level loop, game state), the camera rig, the level dressed in
// its looks and animations, and the level started. Driven by the devices of a window, or by
// scripted moves when `window` is null.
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

    host::Engine& engine() { return engine_; }
    host::Scene& scene() { return engine_.scene(); }
    LevelManager& manager() { return *manager_; }
    // The move feed of a scene without a window; null otherwise.
    ScriptedMoves* scripted() { return scripted_; }
    // The device state of a scene with a window; null otherwise.
    const host::InputState* devices() const { return inputService_ ? &inputService_->state() : nullptr; }

    void Frame() { engine_.Frame(); }
    bool TurnOver() const { return manager_->TurnOver() || !manager_->levelLoaded || ended; }
    // Undo steps stored so far (the settled start not counted).
    int StoredMoves() const;

    void UnloadLevel(bool completed) override;
    bool ended = false;
    bool won = false;
    bool quitRequested = false;  // the window was closed

private:
    host::Engine engine_;
    std::unique_ptr<host::SdlGamepadInput> sdlInput_;
    std::unique_ptr<host::InputService> inputService_;
    KeyboardInputKeys keys_ = KeyboardInputKeys::GetDefault();
    LevelManager* manager_ = nullptr;
    ScriptedMoves* scripted_ = nullptr;
};

// Registers every component type the game's scenes use.
void RegisterGameComponents(host::ComponentRegistry& registry);

}  // namespace annelid
