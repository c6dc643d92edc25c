#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/game_content.h"
#include "app/planet_selection.h"
#include "flow/game_flow/animation_scene_manager.h"
#include "flow/game_flow/game_manager.h"
#include "headless/game_scene.h"
#include "host/core/clock.h"
#include "host/input/input_service.h"
#include "persistence/save_data.h"

namespace host {
class Window;
class SdlGamepadInput;
}  // namespace host

namespace annelid {

class CameraManager;
class CameraOrbit;
class KeyboardInputUpdater;
struct LevelStyle;

// How a level ended, for the one line a run prints about it.
struct LevelResult {
    std::string name;
    int moves = 0;
    bool won = false;
};

// The one game scene: the game manager and everything it drives (the level
// loop, the slot choice, the cut-scenes, the game state, the camera, the save,
// the statistics and the achievements), the world map's slots, and the devices
// of the window (or scripted moves without one). Every level, from a slot or
// played on its own, is built and dressed here by the same steps.
class GameWorld final : public ISaveListener {
public:
    // The whole game, or with `singleLevel` that level alone, without a slot,
    // intro or save written.
    GameWorld(const GameContent& content, host::Window* window, std::unique_ptr<host::IClock> clock,
              const LevelFile* singleLevel = nullptr);
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;
    ~GameWorld() override;

    GameScene& game() { return *game_; }
    host::Scene& scene() { return game_->scene(); }
    LevelManager& manager() { return game_->manager(); }
    GameManager& flow() { return *flow_; }
    PlanetSelection& selection() { return *selection_; }
    AnimationSceneManager& scenes() { return *scenes_; }
    CameraManager* camera() { return camera_; }
    // The world map's root (the planet): hidden while a cut-scene runs.
    host::GameObject* map() { return map_; }
    const host::InputState* devices() const { return inputService_ ? &inputService_->state() : nullptr; }
    LevelSlot* FindSlot(int32_t id) const;
    // The level loaded last (or being loaded).
    const std::string& CurrentLevelName() const { return levelName_; }

    void Frame();
    // No level is loading or leaving and no cut-scene runs.
    bool Idle() const;
    // A level is loaded and the player may move.
    bool Playing() const;

    // Told when a level's end is accepted (before the screen covers).
    std::function<void(const LevelResult&)> onLevelEnded;
    std::function<void(const std::string& name)> onSceneStarted;
    bool quitRequested = false;  // the window was closed

    void OnSaveInitialized(SaveData& data) override;
    void OnSaveUpdated(SaveData&) override {}
    void OnSaveVersionUpdated(SaveData&) override {}

private:
    class LevelEndWatch;

    void AddDevices(host::GameObject& game);
    void AddCamera();
    void AddWorldMap();
    void AddFlow(const LevelFile* singleLevel);
    void Dress(host::GameObject& root);
    const host::ObjectTemplate* SlotLevel(const LevelSlot& slot);

    const GameContent& content_;
    host::Window* window_ = nullptr;
    std::unique_ptr<host::SdlGamepadInput> sdlInput_;
    std::unique_ptr<host::InputService> inputService_;
    std::unique_ptr<GameScene> game_;
    KeyboardInputUpdater* keyboard_ = nullptr;
    CameraManager* camera_ = nullptr;
    CameraOrbit* orbit_ = nullptr;
    host::GameObject* map_ = nullptr;
    std::unique_ptr<PlanetSelection> selection_;
    LevelSlotManager* slotManager_ = nullptr;
    host::GameObject* selector_ = nullptr;
    AnimationSceneManager* scenes_ = nullptr;
    GameManager* flow_ = nullptr;
    std::string levelName_;
    int moves_ = 0;
    bool listening_ = false;
};

}  // namespace annelid
