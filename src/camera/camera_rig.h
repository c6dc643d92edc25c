#pragma once

#include <cstdint>

#include "camera/camera_follow.h"
#include "camera/camera_manager.h"
#include "camera/camera_orbit.h"
#include "camera/camera_transition.h"
#include "host/core/scene.h"
#include "host/render/camera.h"
#include "host/render/light.h"
#include "host/render/screen_effect.h"

namespace annelid {

// The authored values of the game's camera.
struct CameraSettings {
    float boundary = 1.5f;
    float minDistance = 5.0f;
    float maxDistance = 16.0f;
    float defaultDistance = 9.0f;
    float fieldOfView = 45.0f;
    uint32_t gameMask = host::kAllLayers;
    uint32_t menuMask = host::kAllLayers;
    host::Color background{0.16f, 0.2f, 0.28f, 1.0f};
    host::Color coverColor{0.02f, 0.02f, 0.04f, 1.0f};
    // Start with the picture covered, as the game does before its first level.
    bool startCovered = false;
    host::GameObject* orbitTarget = nullptr;
};

// The parts of the camera object, for the code that wires it to the game.
struct CameraRig {
    host::GameObject* object = nullptr;
    host::Camera* camera = nullptr;
    host::ScreenEffect* cover = nullptr;
    CameraTransition* transition = nullptr;
    CameraFollow* follow = nullptr;
    CameraOrbit* orbit = nullptr;
    CameraManager* manager = nullptr;
    host::Light* sun = nullptr;
};

// Makes the main camera (tagged "MainCamera") with its follow, orbit, transition
// and manager components, the full-screen cover sharing the transition's
// material, and the sun: a directional light from behind the camera's left.
CameraRig BuildCameraRig(host::Scene& scene, const CameraSettings& settings = {});

}  // namespace annelid
