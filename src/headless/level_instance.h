#pragma once

#include <functional>
#include <optional>

#include "headless/game_scene.h"
#include "host/core/object_template.h"
#include "level/level_seams.h"

namespace annelid {

// One level brought into a game scene as the game flow brings it: instantiated
// at the origin, dressed by the front end, set up by the level loop once its
// objects have started, and played. When this goes, the loop lets go of the
// level and its root is destroyed with everything the dressing put under it;
// the game scene stays, ready for the next level.
class LevelInstance final : public ILevelFlow {
public:
    // Puts looks and animations under the level's root before any of it starts.
    using Dressing = std::function<void(host::GameObject& root)>;

    // `network` replaces the power manager for this level (tests script their
    // own reactions); `flow` is told when the level loop ends the level.
    LevelInstance(GameScene& game, const host::ObjectTemplate& level, IPowerNetwork* network = nullptr,
                  const Dressing& dress = nullptr, ILevelFlow* flow = nullptr);
    ~LevelInstance() override;
    LevelInstance(const LevelInstance&) = delete;
    LevelInstance& operator=(const LevelInstance&) = delete;

    host::GameObject& root() { return *root_; }
    // How the level ended: completed or not; nothing while it is still loaded.
    std::optional<bool> Unloaded() const { return unloaded_; }
    double UnloadedAt() const { return unloadedAt_; }

    void UnloadLevel(bool completed) override;

private:
    GameScene& game_;
    host::GameObject* root_ = nullptr;
    ILevelFlow* flow_ = nullptr;
    std::optional<bool> unloaded_;
    double unloadedAt_ = 0.0;
};

}  // namespace annelid
