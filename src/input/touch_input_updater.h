#pragma once

#include <cstdint>

#include "host/core/math.h"
#include "input/input_updater.h"

namespace annelid {

enum class TouchState : int32_t {
    Click = 0,
    Dragging = 1,
    Pitch = 2,  // two fingers pinching
    None = 3,
};

// Touch: a tap is a Select, a one-finger drag steps in a level and moves the
// camera elsewhere, a two-finger pinch zooms. Back, Restart, Menu, Return and
// Switch come from on-screen buttons instead.
class TouchInputUpdater : public InputUpdater {
public:
    float dragSensitivity = 0.05f;  // seconds before a touch becomes a drag
    float dragTimeOut = 0.5f;       // as for the mouse
    float dragThreshold = 70.0f;    // pixels, as for the mouse
    float pitchSensitivity = 4.0f;  // multiplier of the pinch distance change
    float actionTime = 0.0f;
    TouchState state = TouchState::None;
    host::Vec2 t1SPos{0.0f};  // where the current one-finger touch began, pixels
    // The two fingers in the previous frame of a pinch, in screen heights.
    host::Vec2 t1Pos{0.0f};
    host::Vec2 t2Pos{0.0f};

    static void Describe(host::ComponentFields<TouchInputUpdater>& f) {
        DescribeUpdater(f);
        f.Field("dragSensitivity", &TouchInputUpdater::dragSensitivity)
            .Field("dragTimeOut", &TouchInputUpdater::dragTimeOut)
            .Field("dragThreshold", &TouchInputUpdater::dragThreshold)
            .Field("pitchSensitivity", &TouchInputUpdater::pitchSensitivity);
    }

    ActionState& GetActionSate(InputAction action) override;
    void OnUpdate() override;

private:
    void ReadTouches(const host::InputState& in);
    void AdvanceState(const host::InputState& in);
};

}  // namespace annelid
