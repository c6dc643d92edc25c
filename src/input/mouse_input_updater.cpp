/*
 * Maps the mouse onto input actions through a small state machine. A primary press starts as Click
 * and becomes Dragging once held long enough, however little the pointer moved; the release then
 * means Select or the end of a drag. While dragging, Alt mode passes on the pointer's motion and
 * Normal mode writes unit steps. Wheel, undo, restart and switch are handled apart from that
 * state.
 */
#include "input/mouse_input_updater.h"

#include <cmath>

#include "host/input/input_service.h"
#include "input/global_input.h"

namespace annelid {

using host::kMouseExtra;
using host::kMouseMiddle;
using host::kMousePrimary;
using host::kMouseSecondary;

ActionState& MouseInputUpdater::GetActionSate(InputAction action) {
    ActionState& result = InputUpdater::GetActionSate(action);
    // Has to follow the base call, which sets the flag to false.
    GlobalInput::mouse = true;
    return result;
}

void MouseInputUpdater::Awake() {
    if (host::InputService* service = host::InputService::Find(scene()))
        service->source().SetTouchMouseEmulation(false);
}

host::Vec2 MouseInputUpdater::FromPress(const host::InputState& in) const {
    return in.MousePosition() - host::Vec2(oldPos);
}

void MouseInputUpdater::OnUpdate() {
    const host::InputState* devices = Devices();
    if (!devices)
        return;
    const host::InputState& in = *devices;
    const bool normal = GetInputMode() == InputMode::Normal;
    const float dt = FrameTime();

    float motionX = in.GetAxisRaw(host::kMouseXAxis);
    float motionY = in.GetAxisRaw(host::kMouseYAxis);
    // Mere motion sets the pointer flag but leaves the input tag alone, as nothing is written.
    if (std::abs(motionX) + std::abs(motionY) > 0.0f)
        GlobalInput::mouse = true;
    if (in.GetMouseButtonDown(kMouseExtra))
        Write(InputAction::Switch, 1.0f);
    float wheel = in.GetAxisRaw(host::kMouseScrollWheelAxis);
    // No frame time enters here, unlike the zoom of the keyboard and the gamepads.
    if (wheel != 0.0f)
        Write(InputAction::Scroll, wheel * 3.0f);

    if (in.GetMouseButtonDown(kMousePrimary)) {
        oldPos = host::Vec3(in.MousePosition(), 0.0f);
        state = MouseState::Click;
        actionTime = 0.0f;
    }
    // Off a level the secondary button drags the camera at once.
    if (in.GetMouseButtonDown(kMouseSecondary) && !normal) {
        oldPos = host::Vec3(in.MousePosition(), 0.0f);
        state = MouseState::Dragging;
        actionTime = 0.0f;
    }
    // In Normal mode the secondary button belongs to undo, so its release must not end a primary
    // press. Releases come before the timing below, so the closing frame adds no time and no
    // second step.
    if (in.GetMouseButtonUp(kMousePrimary) || (in.GetMouseButtonUp(kMouseSecondary) && !normal)) {
        if (state == MouseState::Dragging) {
            ReleaseDrag(FromPress(in), actionTime, dragThreshold, dragTimeOut);
        } else if (state == MouseState::Click) {
            Write(InputAction::Select, 1.0f);
        }
        state = MouseState::None;
        actionTime = 0.0f;
    }

    if (state == MouseState::Click) {
        actionTime += dt;
        // With a dragSensitivity of 0.1 and frames of 0.04 s the sum runs 0.04, 0.08, 0.12, so the
        // third frame, counting that of the press, starts the drag. The timer restarts so that
        // ReleaseDrag measures the drag alone.
        if (actionTime > dragSensitivity) {
            state = MouseState::Dragging;
            actionTime = 0.0f;
        }
    } else if (state == MouseState::Dragging) {
        actionTime += dt;
        if (!normal) {
            if (motionX != 0.0f || motionY != 0.0f) {
                Write(InputAction::Horizontal, motionX * sensitivity);
                Write(InputAction::Vertical, motionY * sensitivity);
            }
        } else if (glm::length(FromPress(in)) > dragThreshold) {
            WriteStep(FromPress(in));
        }
    }

    WriteUndo(undoHelper, in.GetMouseButtonDown(kMouseSecondary), in.GetMouseButton(kMouseSecondary),
              in.GetMouseButtonUp(kMouseSecondary));
    if (in.GetMouseButtonDown(kMouseMiddle))
        Write(InputAction::Restart, 1.0f);
}

}  // namespace annelid
