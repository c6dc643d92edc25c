#include "app/level_scene.h"

#include "achievements/register_achievement_components.h"
#include "actions/register_action_components.h"
#include "animation/keyframe_clip.h"
#include "animation/register_animation_components.h"
#include "camera/register_camera_components.h"
#include "flow/game_flow/register_game_flow_components.h"
#include "host/core/physics.h"
#include "host/render/render_components.h"
#include "input/gamepad_components.h"
#include "level/register_level_components.h"
#include "meshes/register_mesh_components.h"
#include "persistence/register_persistence_components.h"
#include "power/register_power_components.h"
#include "progression/register_progression_components.h"

namespace annelid {

namespace {

// The clips are only read while the scene is built.
const ClipLibrary& NoClips() {
    // Static, so the reference stays valid after the call; the library is empty and shared by all
    // scenes built without clips.
    static const ClipLibrary none;
    return none;
}

}  // namespace

void RegisterGameComponents(host::ComponentRegistry& registry) {
    host::RegisterCoreComponents(registry);
    host::RegisterRenderComponents(registry);
    RegisterLevelComponents(registry);
    RegisterPowerComponents(registry);
    RegisterGameFlowComponents(registry);
    RegisterMeshComponents(registry);
    RegisterCameraComponents(registry);
    RegisterGamepadComponents(registry);
    RegisterAnimationComponents(registry);
    RegisterProgressionComponents(registry);
    RegisterAchievementComponents(registry);
    RegisterPersistenceComponents(registry);
}

LevelScene::LevelScene(const LevelFile& level, const host::ComponentRegistry& registry, const Styles& styles,
                       const ClipLibrary& clips, host::Window* window, std::unique_ptr<host::IClock> clock)
    : content_(registry, styles, clips),
      world_(std::make_unique<GameWorld>(content_, window, std::move(clock), &level)) {
    world_->onLevelEnded = [this](const LevelResult& result) {
        ended = true;
        won = result.won;
    };
    // Built, started and handed to the player: the game manager's first frame
    // asks for the level, and it is set up at the next fixed step, which on a
    // real clock may be some frames away.
    world_->game().RunFor(2.0, [this] { return world_->Playing(); });
}

LevelScene::LevelScene(const LevelFile& level, const host::ComponentRegistry& registry, const Styles& styles,
                       host::Window* window, std::unique_ptr<host::IClock> clock)
    : LevelScene(level, registry, styles, NoClips(), window, std::move(clock)) {}

}  // namespace annelid
