#pragma once

#include <gtest/gtest.h>

#include "camera/camera_rig.h"
#include "flow/game_state.h"
#include "host/core/scene.h"
#include "input/global_input.h"

namespace annelid::testing {

// A scene with the game-state manager and the camera rig, run on the simulated
// clock: frames of 1/60 s, fixed steps of 0.02 s.
class CameraFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    CameraFixture() {
        scene.SetFixedDeltaTime(0.02);
        GlobalInput::RestoreStartValues();
        states = &scene.NewObject("game state").AddComponent<GameStateManager>();
        CameraSettings settings;
        settings.background = {0.1f, 0.2f, 0.3f, 1.0f};
        settings.gameMask = 0x1;
        settings.menuMask = 0x2;
        planet = &scene.NewObject("planet");
        settings.orbitTarget = planet;
        rig = BuildCameraRig(scene, settings);
        Frame();
    }
    ~CameraFixture() override { GlobalInput::RestoreStartValues(); }

    void Frame() { scene.Step(kFrame); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // Holds an input axis at `value` for the frames that follow.
    static void Hold(InputAction action, float value) {
        GlobalInput::GetActionState(action).Pressing = value;
    }

    host::Scene scene;
    GameStateManager* states = nullptr;
    host::GameObject* planet = nullptr;
    CameraRig rig;
};

}  // namespace annelid::testing
