#include "app/level_scene.h"

#include <SDL.h>

#include "actions/register_action_components.h"
#include "animation/keyframe_clip.h"
#include "animation/level_animations.h"
#include "animation/register_animation_components.h"
#include "app/animation_parts.h"
#include "app/play_dressing.h"
#include "camera/camera_rig.h"
#include "camera/register_camera_components.h"
#include "flow/game_state.h"
#include "flow/register_flow_components.h"
#include "host/core/physics.h"
#include "host/input/sdl/sdl_gamepad_input.h"
#include "host/platform/window.h"
#include "host/render/camera.h"
#include "host/render/render_components.h"
#include "input/gamepad_components.h"
#include "input/gamepad_updater.h"
#include "input/global_input.h"
#include "input/keyboard_input_updater.h"
#include "input/mouse_input_updater.h"
#include "input/touch_input_updater.h"
#include "level/register_level_components.h"
#include "meshes/level_looks.h"
#include "meshes/register_mesh_components.h"
#include "power/power_manager.h"
#include "power/register_power_components.h"

namespace annelid {

namespace {

// The clips are only read while the scene is built.
const ClipLibrary& NoClips() {
    static const ClipLibrary none;
    return none;
}

}  // namespace

void RegisterGameComponents(host::ComponentRegistry& registry) {
    host::RegisterCoreComponents(registry);
    host::RegisterRenderComponents(registry);
    RegisterLevelComponents(registry);
    RegisterPowerComponents(registry);
    RegisterFlowComponents(registry);
    RegisterMeshComponents(registry);
    RegisterCameraComponents(registry);
    RegisterGamepadComponents(registry);
    RegisterAnimationComponents(registry);
}

LevelScene::LevelScene(const LevelFile& level, const host::ComponentRegistry& registry, const Styles& styles,
                       const ClipLibrary& clips, host::Window* window, std::unique_ptr<host::IClock> clock)
    : engine_(std::move(clock), &registry) {
    host::Scene& scene = engine_.scene();
    scene.SetAssetResolver(&styles);
    // The input state is class-wide; a level must not see what the last one left.
    GlobalInput::RestoreStartValues();
    if (window) {
        // The service comes first: the pointer updaters look for it when they are created.
        sdlInput_ = std::make_unique<host::SdlGamepadInput>(window->Native());
        sdlInput_->onOtherEvent = [this](const SDL_Event& event) {
            if (event.type == SDL_QUIT)
                quitRequested = true;
        };
        inputService_ = std::make_unique<host::InputService>(scene, *sdlInput_);
    }

    host::GameObject& game = scene.NewObject("Game");
    auto& states = game.AddComponent<GameStateManager>();
    game.AddComponent<GlobalInput>();
    if (window) {
        game.AddComponent<KeyboardInputUpdater>().keys = &keys_;
        game.AddComponent<MouseInputUpdater>();
        game.AddComponent<TouchInputUpdater>();
        // One pad updater only: the named-axes one reads the same buttons and would act twice.
        game.AddComponent<GamepadUpdater>();
    } else {
        scripted_ = &game.AddComponent<ScriptedMoves>();
    }
    auto& power = game.AddComponent<PowerManager>();
    manager_ = &game.AddComponent<LevelManager>();
    manager_->powerManager = &power;

    CameraRig rig = BuildCameraRig(scene, CameraSettings{});
    if (rig.manager) {
        rig.manager->gameStateManager = &states;
        states.AddGameStateListener(*rig.manager);
        manager_->cameraManager = rig.manager;
    }
    manager_->picker = [&scene, camera = rig.camera](host::Vec2 pixel) -> host::GameObject* {
        if (!camera)
            return nullptr;
        auto hit = host::Raycast(scene, camera->ScreenPointToRay(pixel));
        return hit ? &hit->collider->gameObject() : nullptr;
    };

    host::GameObject& root = scene.Instantiate(level.level, host::Vec3(0.0f), host::Quat(1, 0, 0, 0));
    const LevelStyle* style = BuildLevelLooks(scene, root, styles);
    host::GameObject& victory = AddLevelAnimations(scene, root, MakeAnimationParts(style, clips));
    if (style)
        root.AddComponent<PlayDressing>().Listen(*style, MakeAnimationParts(style, clips));
    manager_->winAnimation = host::Ref<host::GameObject>(&victory);
    // Every level object starts (actions join their nodes) before the level is set up.
    engine_.Frame();
    states.UpdateGameState(GameState::Level);
    if (rig.manager && style)
        rig.manager->UpdateStyle(style->world.color);
    manager_->StartLevel(root, this);
    manager_->CanPlay(true);
    GlobalInput::InputMode = InputMode::Normal;
}

LevelScene::LevelScene(const LevelFile& level, const host::ComponentRegistry& registry, const Styles& styles,
                       host::Window* window, std::unique_ptr<host::IClock> clock)
    : LevelScene(level, registry, styles, NoClips(), window, std::move(clock)) {}

LevelScene::~LevelScene() {
    GlobalInput::RestoreStartValues();
}

int LevelScene::StoredMoves() const {
    const size_t sessions = manager_->executor.sessions.size();
    return sessions > 0 ? static_cast<int>(sessions - 1) : 0;
}

void LevelScene::UnloadLevel(bool completed) {
    ended = true;
    won = completed;
}

}  // namespace annelid
