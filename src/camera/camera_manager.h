#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "camera/camera_follow.h"
#include "camera/camera_orbit.h"
#include "camera/camera_transition.h"
#include "flow/flow_seams.h"
#include "flow/game_state.h"
#include "host/core/component.h"
#include "host/core/math.h"
#include "host/core/registry.h"
#include "host/core/routine.h"
#include "host/render/camera.h"
#include "level/level_seams.h"

namespace annelid {

// The one camera of the game: it orbits the map, follows the worm in a level or
// is left to an animated scene, draws the layers of the current place, and
// covers and uncovers the picture between places.
class CameraManager : public host::Component, public IGameState, public ILevelCamera, public IFlowCamera {
public:
    enum class CameraMode : int32_t { FREE = 0, FOLLOW = 1, ORBIT = 2 };

    using Action = IFlowCamera::Action;
    // A sound played at a volume (the swoosh players).
    using Sound = std::function<void(float volume)>;

    host::Camera* cam = nullptr;
    CameraFollow* cameraFollow = nullptr;
    CameraOrbit* cameraOrbit = nullptr;
    CameraTransition* transition = nullptr;
    Sound inSwoosh;
    Sound outSwoosh;
    uint32_t gameMask = host::kAllLayers;
    uint32_t menuMask = host::kAllLayers;
    host::Color defaultColor{};
    float transition_time = 0.5f;
    bool free_camera = false;
    GameStateManager* gameStateManager = nullptr;

    static void Describe(host::ComponentFields<CameraManager>& f) {
        f.Field("gameMask", &CameraManager::gameMask)
            .Field("menuMask", &CameraManager::menuMask)
            .Field("transition_time", &CameraManager::transition_time);
    }

    float Distance() const { return cameraOrbit ? cameraOrbit->distance : 0.0f; }
    CameraMode CurrentMode() const;
    bool InLevel() const;

    void UpdateCameraMode();
    void UpdateScripts(CameraMode mode);
    void SetFreeCamera(bool state) override;
    void UpdateState(UIState stateUI, GameState stateGame) override;
    void ResetCameras() override;
    void OrbitVector(host::Vec3 dir) override;
    float OrbitDistance() const override { return Distance(); }
    host::Transform* CameraTransform() override;
    void StartScreenTransition(Action action, Action after, bool enter, bool exit) override {
        ScreenTransition(std::move(action), std::move(after), enter, exit);
    }
    void FollowObject(host::GameObject* obj) override;
    void SetWorldBounds(int32_t width, int32_t height) override;
    void UpdateStyle(host::Color color);

    host::RoutineId ScreenTransition(Action action, Action after, bool enter, bool exit);
    // Covers (with `enter`, animated; else at once), runs `action`, uncovers (with
    // `exit`, half a second later and animated; else at once) and runs `after`.
    host::Routine ScreenTransitionAux(Action action, Action after, bool enter, bool exit);
    // Transition(0) covers: "_State" climbs to 1; Transition(1) uncovers: it falls to 0.
    // One step per fixed step, `transition_time` in all, plus the step that ends it.
    host::Routine Transition(float start);

protected:
    void Start() override;

private:
    void SetState(float value);
};

}  // namespace annelid

HOST_ENUM_NAMES(annelid::CameraManager::CameraMode, {"FREE", annelid::CameraManager::CameraMode::FREE},
                {"FOLLOW", annelid::CameraManager::CameraMode::FOLLOW},
                {"ORBIT", annelid::CameraManager::CameraMode::ORBIT});
