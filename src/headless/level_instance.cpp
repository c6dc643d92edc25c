#include "headless/level_instance.h"

#include "input/global_input.h"

namespace annelid {

LevelInstance::LevelInstance(GameScene& game, const host::ObjectTemplate& level, IPowerNetwork* network,
                             const Dressing& dress, ILevelFlow* flow)
    : game_(game), flow_(flow) {
    LevelManager& manager = game_.manager();
    manager.network = network;
    root_ = &game_.scene().Instantiate(level, host::Vec3(0.0f), host::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (dress)
        dress(*root_);
    // Every level object starts (actions join their nodes) before the level is set up.
    game_.Frame();
    game_.states().UpdateGameState(GameState::Level);
    manager.StartLevel(*root_, this);
    manager.CanPlay(true);
    GlobalInput::InputMode = InputMode::Normal;
}

LevelInstance::~LevelInstance() {
    LevelManager& manager = game_.manager();
    if (manager.levelLoaded)
        manager.Clear();
    manager.CanPlay(false);
    // A turn left half played holds commands on the level's objects.
    manager.currentSession.reset();
    // A victory still waiting to unload must not reach a level that is gone.
    if (manager.gameManager == this)
        manager.gameManager = nullptr;
    manager.network = nullptr;
    game_.scene().Destroy(*root_);
}

void LevelInstance::UnloadLevel(bool completed) {
    unloaded_ = completed;
    unloadedAt_ = game_.Now();
    if (flow_)
        flow_->UnloadLevel(completed);
}

}  // namespace annelid
