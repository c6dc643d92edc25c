#include "camera/camera_manager.h"

#include <algorithm>
#include <cmath>

#include "host/core/game_object.h"
#include "host/core/scene.h"

namespace annelid {

// The free flag wins over the game state. Without a state manager InLevel is false, so the mode
// falls back to ORBIT.
CameraManager::CameraMode CameraManager::CurrentMode() const {
    if (free_camera)
        return CameraMode::FREE;
    return InLevel() ? CameraMode::FOLLOW : CameraMode::ORBIT;
}

bool CameraManager::InLevel() const {
    return gameStateManager && gameStateManager->GameState() == GameState::Level;
}

void CameraManager::Start() {
    free_camera = false;
    cam = gameObject().GetComponent<host::Camera>();
    // Saved before UpdateCameraMode runs below, because that call writes this colour back whenever
    // the game is not in a level.
    if (cam)
        defaultColor = cam->backgroundColor;
    cameraFollow = gameObject().GetComponent<CameraFollow>();
    cameraOrbit = gameObject().GetComponent<CameraOrbit>();
    transition = gameObject().GetComponent<CameraTransition>();
    if (!gameStateManager)
        gameStateManager = scene().FindFirst<GameStateManager>();
    // Wiring code may have registered the camera already; the manager does not
    // check for repeats, and a second registration would switch modes twice.
    if (gameStateManager) {
        const auto& heard = gameStateManager->listeners;
        if (std::find(heard.begin(), heard.end(), this) == heard.end())
            gameStateManager->AddGameStateListener(*this);
    }
    UpdateCameraMode();
}

void CameraManager::UpdateCameraMode() {
    UpdateScripts(CurrentMode());
    if (!cam)
        return;
    const bool inLevel = InLevel();
    cam->cullingMask = inLevel ? gameMask : menuMask;
    // Inside a level the background is left alone, so a colour set by UpdateStyle survives mode
    // updates; outside, the starting colour returns.
    if (!inLevel) {
        cam->clearFlags = host::CameraClearFlags::SolidColor;
        cam->backgroundColor = defaultColor;
    }
}

// FREE matches neither test, so both scripts are switched off and do not compete with whatever
// else moves the camera.
void CameraManager::UpdateScripts(CameraMode mode) {
    if (cameraFollow)
        cameraFollow->SetEnabled(mode == CameraMode::FOLLOW);
    if (cameraOrbit)
        cameraOrbit->SetEnabled(mode == CameraMode::ORBIT);
}

void CameraManager::SetFreeCamera(bool state) {
    free_camera = state;
    UpdateCameraMode();
}

// The game state argument goes unused: the mode is read from gameStateManager, which must already
// hold the new state when it calls its listeners.
void CameraManager::UpdateState(UIState stateUI, GameState) {
    if (cameraOrbit)
        cameraOrbit->registerInput = stateUI == UIState::Disabled;
    UpdateCameraMode();
}

void CameraManager::ResetCameras() {
    if (cameraFollow) {
        cameraFollow->distance = cameraFollow->defaultDistance;
        // A level starts with the whole board in view, whatever the screen's shape.
        cameraFollow->FrameBoard();
    }
    if (cameraOrbit)
        cameraOrbit->lastDistance = cameraOrbit->defaultDistance;
}

void CameraManager::OrbitVector(host::Vec3 dir) {
    if (cameraOrbit)
        cameraOrbit->Orbit(dir);
}

host::Transform* CameraManager::CameraTransform() {
    return cam ? &cam->transform() : &transform();
}

void CameraManager::FollowObject(host::GameObject* obj) {
    if (cameraFollow)
        cameraFollow->FollowObject(obj);
}

void CameraManager::SetWorldBounds(int32_t width, int32_t height) {
    if (cameraFollow)
        cameraFollow->SetWorldBounds(width, height);
}

void CameraManager::UpdateStyle(host::Color color) {
    if (!cam)
        return;
    cam->clearFlags = host::CameraClearFlags::SolidColor;
    cam->backgroundColor = color;
}

void CameraManager::SetState(float value) {
    if (transition)
        transition->SetTransition(value);
}

host::RoutineId CameraManager::ScreenTransition(Action action, Action after, bool enter, bool exit) {
    return StartRoutine(ScreenTransitionAux(std::move(action), std::move(after), enter, exit));
}

host::Routine CameraManager::ScreenTransitionAux(Action action, Action after, bool enter, bool exit) {
    if (enter) {
        if (inSwoosh)
            inSwoosh(1.0f);
        co_await Transition(0.0f);
    } else {
        SetState(1.0f);
    }
    // Both branches above leave the picture fully covered, so whatever `action` swaps is not seen.
    // With both animations and a transition_time of 0.5, the whole run takes about 1.5 seconds:
    // 0.5 to cover, 0.5 waiting, 0.5 to uncover.
    if (action)
        action();
    if (exit) {
        co_await host::WaitSeconds{0.5};
        if (outSwoosh)
            outSwoosh(1.0f);
        co_await Transition(1.0f);
    } else {
        SetState(0.0f);
    }
    if (after)
        after();
}

// `start` must be exactly 0 or 1. The clamp lands on those values exactly, which makes the loop's
// float comparison reliable; a value between them could be stepped over and never met.
host::Routine CameraManager::Transition(float start) {
    float to = 1.0f - start;
    const double fixed = time().fixedDeltaTime;
    // For start 0 and a fixed step of 0.02 s over 0.5 s, this is -0.04: `to` falls from 1 towards
    // 0 in about 25 steps while the state shown, 1 - to, climbs to 1.
    const float step = static_cast<float>((start < 0.5f ? -1.0 : 1.0) * fixed / transition_time);
    // A zero or broken duration would never reach the end (0 / 0 steps nowhere):
    // such a transition finishes in one step.
    const bool instant = !(transition_time > 0.0f) || !std::isfinite(step) || step == 0.0f;
    while (to != start) {
        to = instant ? start : std::clamp(to + step, 0.0f, 1.0f);
        SetState(1.0f - to);
        // The wait also follows the last change, so the end state holds for one fixed step before
        // an awaiting routine goes on.
        co_await host::NextFixedStep{};
    }
}

}  // namespace annelid
