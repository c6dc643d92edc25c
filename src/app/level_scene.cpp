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
#include "input/keyboard_input_updater.h"
#include "input/mouse_input_updater.h"
#include "input/touch_input_updater.h"
#include "level/register_level_components.h"
#include "meshes/level_looks.h"
#include "meshes/register_mesh_components.h"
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
    : sdlInput_(window ? std::make_unique<host::SdlGamepadInput>(window->Native()) : nullptr),
      game_(std::move(clock), registry,
            window ? GameScene::AddUpdaters([this](host::GameObject& game) { AddDevices(game); })
                   : GameScene::AddUpdaters()) {
    scene().SetAssetResolver(&styles);
    AddCamera();
    level_ = std::make_unique<LevelInstance>(
        game_, level.level, nullptr, [&](host::GameObject& root) { Dress(root, styles, clips); }, this);
    // Once the level is on: the camera takes its colours when the game state turns to Level.
    if (camera_ && style_)
        camera_->UpdateStyle(style_->world.color);
}

void LevelScene::AddDevices(host::GameObject& game) {
    sdlInput_->onOtherEvent = [this](const SDL_Event& event) {
        if (event.type == SDL_QUIT)
            quitRequested = true;
    };
    // The service comes first: the pointer updaters look for it when they are created.
    inputService_ = std::make_unique<host::InputService>(game.scene(), *sdlInput_);
    game.AddComponent<KeyboardInputUpdater>().keys = &keys_;
    game.AddComponent<MouseInputUpdater>();
    game.AddComponent<TouchInputUpdater>();
    // One pad updater only: the named-axes one reads the same buttons and would act twice.
    game.AddComponent<GamepadUpdater>();
}

void LevelScene::AddCamera() {
    host::Scene& scene = this->scene();
    CameraRig rig = BuildCameraRig(scene, CameraSettings{});
    if (rig.manager) {
        rig.manager->gameStateManager = &game_.states();
        game_.states().AddGameStateListener(*rig.manager);
        manager().cameraManager = rig.manager;
        camera_ = rig.manager;
    }
    manager().picker = [&scene, camera = rig.camera](host::Vec2 pixel) -> host::GameObject* {
        if (!camera)
            return nullptr;
        auto hit = host::Raycast(scene, camera->ScreenPointToRay(pixel));
        return hit ? &hit->collider->gameObject() : nullptr;
    };
}

void LevelScene::Dress(host::GameObject& root, const Styles& styles, const ClipLibrary& clips) {
    const LevelStyle* style = BuildLevelLooks(scene(), root, styles);
    host::GameObject& victory = AddLevelAnimations(scene(), root, MakeAnimationParts(style, clips));
    if (style)
        root.AddComponent<PlayDressing>().Listen(*style, MakeAnimationParts(style, clips));
    manager().winAnimation = host::Ref<host::GameObject>(&victory);
    style_ = style;
}

LevelScene::LevelScene(const LevelFile& level, const host::ComponentRegistry& registry, const Styles& styles,
                       host::Window* window, std::unique_ptr<host::IClock> clock)
    : LevelScene(level, registry, styles, NoClips(), window, std::move(clock)) {}

LevelScene::~LevelScene() {
    // The level goes before the devices, and the devices before the scene they feed.
    level_.reset();
    inputService_.reset();
    sdlInput_.reset();
}

void LevelScene::UnloadLevel(bool completed) {
    ended = true;
    won = completed;
}

}  // namespace annelid
