#include "app/game_world.h"

#include <SDL.h>

#include "achievements/achievement_manager.h"
#include "animation/level_animations.h"
#include "app/animation_parts.h"
#include "app/play_dressing.h"
#include "camera/camera_rig.h"
#include "flow/game_flow/level_loader.h"
#include "host/core/physics.h"
#include "host/input/sdl/sdl_gamepad_input.h"
#include "host/platform/window.h"
#include "input/gamepad_updater.h"
#include "input/keyboard_input_updater.h"
#include "input/mouse_input_updater.h"
#include "input/touch_input_updater.h"
#include "meshes/level_looks.h"
#include "persistence/game_global_options.h"
#include "persistence/save_manager.h"
#include "persistence/statistics_manager.h"
#include "progression/level_slot.h"
#include "progression/planet_spawn.h"

namespace annelid {

namespace {

// The world map's objects live on a layer of their own, which the level camera
// leaves out: a level is built at the origin, inside the planet.
constexpr int kMapLayer = 1;

void SetLayerBelow(host::GameObject& object, int layer) {
    object.VisitSubtree(true, [layer](const host::GameObject& node) {
        const_cast<host::GameObject&>(node).SetLayer(layer);
        return true;
    });
}

// Runs a callback in every frame's updates, whoever drives the frames.
class EachFrame final : public host::Component {
public:
    std::function<void()> action;

protected:
    void LateUpdate() override {
        if (action)
            action();
    }
};

}  // namespace

GameWorld::GameWorld(const GameContent& content, host::Window* window, std::unique_ptr<host::IClock> clock,
                     const LevelFile* singleLevel)
    : content_(content), window_(window) {
    if (window)
        sdlInput_ = std::make_unique<host::SdlGamepadInput>(window->Native());
    game_ = std::make_unique<GameScene>(
        std::move(clock), content.registry(),
        window ? GameScene::AddUpdaters([this](host::GameObject& game) { AddDevices(game); })
               : GameScene::AddUpdaters());
    scene().SetAssetResolver(&content.assets());
    SaveManager::AddListener(*this);
    listening_ = true;
    AddCamera();
    if (!singleLevel)
        AddWorldMap();
    AddFlow(singleLevel);
}

GameWorld::~GameWorld() {
    if (listening_)
        SaveManager::RemoveListener(*this);
    // The input service lets go of the scene's hooks before the scene goes, and
    // the SDL source outlives both.
    inputService_.reset();
    game_.reset();
    sdlInput_.reset();
}

void GameWorld::AddDevices(host::GameObject& game) {
    sdlInput_->onOtherEvent = [this](const SDL_Event& event) {
        if (event.type == SDL_QUIT)
            quitRequested = true;
    };
    // The service comes first: the pointer updaters look for it when they are created.
    inputService_ = std::make_unique<host::InputService>(game.scene(), *sdlInput_);
    keyboard_ = &game.AddComponent<KeyboardInputUpdater>();
    game.AddComponent<MouseInputUpdater>();
    game.AddComponent<TouchInputUpdater>();
    // One pad updater only: the named-axes one reads the same buttons and would act twice.
    game.AddComponent<GamepadUpdater>();
}

void GameWorld::AddCamera() {
    host::Scene& scene = this->scene();
    CameraSettings settings;
    settings.gameMask = host::kAllLayers & ~(1u << kMapLayer);
    CameraRig rig = BuildCameraRig(scene, settings);
    orbit_ = rig.orbit;
    if (rig.manager) {
        rig.manager->gameStateManager = &game_->states();
        game_->states().AddGameStateListener(*rig.manager);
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

void GameWorld::AddWorldMap() {
    if (const PlanetModel* planet = content_.planet()) {
        PlanetObjects objects = SpawnPlanet(scene(), *planet, content_.world());
        map_ = objects.planet;
        selector_ = objects.selector;
    } else {
        map_ = &scene().Instantiate(WorldTemplate(content_.world()), host::Vec3(0.0f),
                                    host::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    SetLayerBelow(*map_, kMapLayer);
    // The map camera circles the planet and looks at it.
    if (orbit_)
        orbit_->SetTarget(map_);
    if (selector_)
        SetLayerBelow(*selector_, kMapLayer);
}

void GameWorld::AddFlow(const LevelFile* singleLevel) {
    host::GameObject& game = game_->states().gameObject();
    slotManager_ = &game.AddComponent<LevelSlotManager>();
    slotManager_->selector = selector_;
    slotManager_->gameStateManager = &game_->states();
    selection_ = std::make_unique<PlanetSelection>(*slotManager_);
    scenes_ = &game.AddComponent<AnimationSceneManager>();
    scenes_->manager = selection_.get();
    scenes_->cameraManager = camera_;
    scenes_->scenes = [this](std::string_view name) { return content_.Scene(name); };
    scenes_->introPrefab = content_.Scene("intro");
    // In the window any key, click, touch or pad button skips a cut-scene.
    if (inputService_)
        scenes_->skipPressed = [this] { return inputService_->state().AnyPressDown(); };
    scenes_->onSceneStarted = [this](const std::string& name) {
        if (onSceneStarted)
            onSceneStarted(name);
    };
    if (map_)
        scenes_->dependencies.emplace_back(map_);
    if (selector_ && selector_->transform().Parent() == nullptr)
        scenes_->dependencies.emplace_back(selector_);
    // A scene brings its own light, which the renderer takes only when it is the first one on.
    if (host::GameObject* sun = scene().FindByName("Sun"))
        scenes_->dependencies.emplace_back(sun);
    game.AddComponent<StatisticsManager>();
    game.AddComponent<AchievementManager>();
    game.AddComponent<GameGlobalOptions>();
    // The moves of the level so far, kept up to the frame before its end: the
    // level clears its history when it ends.
    game.AddComponent<EachFrame>().action = [this] {
        if (manager().levelLoaded)
            moves_ = game_->StoredMoves();
    };
    flow_ = &game.AddComponent<GameManager>();
    flow_->cam = camera_;
    flow_->levelSlotManager = selection_.get();
    flow_->keepsProgress = singleLevel == nullptr;
    flow_->slotLevel = [this](const LevelSlot& slot) { return SlotLevel(slot); };
    flow_->dressLevel = [this](host::GameObject& root) { Dress(root); };
    flow_->onLevelLeaving = [this](bool completed) {
        LevelResult result{levelName_, completed ? moves_ + 1 : moves_, completed};
        if (onLevelEnded)
            onLevelEnded(result);
    };
    if (singleLevel) {
        levelName_ = singleLevel->name;
        auto& loader = game.AddComponent<OnPlayLevelLoader>();
        loader.levelPrefab = &singleLevel->level;
    }
}

const host::ObjectTemplate* GameWorld::SlotLevel(const LevelSlot& slot) {
    const LevelFile* file = content_.Level(slot.levelPrefab);
    if (!file)
        return nullptr;
    levelName_ = file->name;
    return &file->level;
}

void GameWorld::Dress(host::GameObject& root) {
    moves_ = 0;
    const Styles& styles = content_.styles();
    const LevelStyle* style = BuildLevelLooks(scene(), root, styles);
    host::GameObject& victory =
        AddLevelAnimations(scene(), root, MakeAnimationParts(style, content_.clips()));
    if (style)
        root.AddComponent<PlayDressing>().Listen(*style, MakeAnimationParts(style, content_.clips()));
    manager().winAnimation = host::Ref<host::GameObject>(&victory);
    if (camera_ && style)
        camera_->UpdateStyle(style->world.color);
}

void GameWorld::OnSaveInitialized(SaveData& data) {
    // The keyboard reads the record's own bindings, so new ones apply at once.
    if (keyboard_)
        keyboard_->keys = data.keybindings.get();
}

LevelSlot* GameWorld::FindSlot(int32_t id) const {
    for (LevelSlot* slot : flow_->levelSlots) {
        if (slot->ID == id)
            return slot;
    }
    return nullptr;
}

void GameWorld::Frame() {
    game_->Frame();
}

bool GameWorld::Idle() const {
    // At start the map is uncovered with the choosing off until the cover is gone.
    return !flow_->isLoading && !scenes_->Busy() && (flow_->Loadedlevel() || selection_->Processing());
}

bool GameWorld::Playing() const {
    return flow_->Loadedlevel() && !flow_->isLoading && game_->manager().levelLoaded;
}

}  // namespace annelid
