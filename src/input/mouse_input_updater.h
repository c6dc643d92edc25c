#pragma once

#include <cstdint>

#include "host/core/math.h"
#include "input/click_helper.h"
#include "input/input_updater.h"

namespace annelid {

enum class MouseState : int32_t {
    Click = 0,
    Dragging = 1,
    None = 2,
};

// The mouse: a primary press is a click until held long enough to become a
// drag; in a level a drag past the threshold steps like a direction key, off
// a level drags with either button move the camera. Secondary is undo, middle
// restart, the first extra button switch, the wheel zoom.
class MouseInputUpdater : public InputUpdater {
public:
    // Seconds the primary button must be held before a click becomes a drag.
    float dragSensitivity = 0.25f;
    // A drag released within this time (from the start of the drag) and within
    // dragThreshold still counts as a click.
    float dragTimeOut = 0.5f;
    // Pixels: below, a release is a click; above, a drag makes a step.
    float dragThreshold = 70.0f;
    // Multiplier of the pointer's pixel motion in Alt-mode drags; scenes set their own.
    float sensitivity = 0.1f;
    float actionTime = 0.0f;  // seconds in the current state
    host::Vec3 oldPos{0.0f};  // where the current press began
    MouseState state = MouseState::None;
    ClickHelper undoHelper;

    static void Describe(host::ComponentFields<MouseInputUpdater>& f) {
        DescribeUpdater(f);
        f.Field("dragSensitivity", &MouseInputUpdater::dragSensitivity)
            .Field("dragTimeOut", &MouseInputUpdater::dragTimeOut)
            .Field("dragThreshold", &MouseInputUpdater::dragThreshold)
            .Field("sensitivity", &MouseInputUpdater::sensitivity);
    }

    ActionState& GetActionSate(InputAction action) override;
    void OnUpdate() override;

protected:
    // Touches must not come in a second time as mouse events.
    void Awake() override;

private:
    host::Vec2 FromPress(const host::InputState& in) const;
};

}  // namespace annelid
