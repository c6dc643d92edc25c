#pragma once

#include <memory>

#include "host/core/math.h"
#include "input/click_helper.h"
#include "input/gamepad_controls.h"
#include "input/input_updater.h"

namespace annelid {

// A gamepad read through the "Gameplay" action map: the map's callbacks only
// latch values, and each frame those values become actions by the keyboard's
// rules. The map is enabled exactly while this updater is.
class GamepadUpdater : public InputUpdater {
public:
    // Scale of the movement axes in Alt mode, per second.
    float velocity = 20.0f;
    std::unique_ptr<GamepadControls> gamepad;

    // Latched by the callbacks.
    host::Vec2 dir{0.0f};  // stick or d-pad
    float scroll = 0.0f;   // zoom, the value at the press
    float change = 0.0f;   // switch, while a shoulder is held
    bool back = false;
    bool restart = false;
    bool select = false;
    bool menu = false;
    bool retrn = false;
    ClickHelper undoHelper;

    static void Describe(host::ComponentFields<GamepadUpdater>& f) {
        DescribeUpdater(f);
        f.Field("velocity", &GamepadUpdater::velocity);
    }

    void OnUpdate() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();
};

}  // namespace annelid
