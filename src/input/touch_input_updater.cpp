/*
 * Turns the touches of a frame into input actions through one small state machine. OnUpdate first
 * reads the touches, which starts, switches or ends a gesture, and then advances the state, which
 * times the press and writes the drag's steps or camera motion. Both halves share state,
 * actionTime and t1SPos, so a touch that begins in this frame is already timed in it.
 */
#include "input/touch_input_updater.h"

#include "input/global_input.h"

namespace annelid {

using host::TouchPhase;

ActionState& TouchInputUpdater::GetActionSate(InputAction action) {
    ActionState& result = InputUpdater::GetActionSate(action);
    GlobalInput::mouse = true;
    return result;
}

void TouchInputUpdater::OnUpdate() {
    const host::InputState* devices = Devices();
    if (!devices)
        return;
    ReadTouches(*devices);
    AdvanceState(*devices);
}

void TouchInputUpdater::ReadTouches(const host::InputState& in) {
    auto touches = in.Touches();
    if (touches.size() == 1) {
        const host::Touch& touch = touches[0];
        // Lifting one finger of a pinch carries on as a drag.
        if (state == TouchState::Pitch) {
            state = TouchState::Dragging;
            actionTime = 0.0f;
        }
        if (touch.phase == TouchPhase::Began) {
            t1SPos = touch.position;
            state = TouchState::Click;
            actionTime = 0.0f;
        } else if (touch.phase == TouchPhase::Ended) {
            if (state == TouchState::Dragging) {
                ReleaseDrag(touch.position - t1SPos, actionTime, dragThreshold, dragTimeOut);
            } else if (state == TouchState::Click) {
                Write(InputAction::Select, 1.0f);
            }
            state = TouchState::None;
            actionTime = 0.0f;
        }
    } else if (touches.size() == 2) {
        float height = in.ScreenSize().y;
        if (height <= 0.0f)
            return;
        // Dividing by the screen height makes a pinch independent of resolution. On a 1000 pixel
        // high screen, fingers going from 500 to 600 pixels apart give 0.6 - 0.5 = 0.1, which the
        // default pitchSensitivity of 4 turns into a Scroll of 0.4.
        host::Vec2 p1 = touches[0].position / height;
        host::Vec2 p2 = touches[1].position / height;
        if (state == TouchState::Pitch) {
            Write(InputAction::Scroll,
                  (glm::distance(p1, p2) - glm::distance(t1Pos, t2Pos)) * pitchSensitivity);
        } else {
            // The first frame of a pinch writes nothing: there is no earlier distance to compare
            // with until both positions are stored below.
            state = TouchState::Pitch;
            actionTime = 0.0f;
        }
        t1Pos = p1;
        t2Pos = p2;
    }
}

void TouchInputUpdater::AdvanceState(const host::InputState& in) {
    if (state == TouchState::Click) {
        actionTime += FrameTime();
        // With frames of 0.02 s and the default 0.05 s, the third frame reaches 0.06 and makes the
        // drag. The clock restarts there, so the time handed to ReleaseDrag counts from the start
        // of the drag.
        if (actionTime > dragSensitivity) {
            state = TouchState::Dragging;
            actionTime = 0.0f;
        }
        return;
    }
    if (state != TouchState::Dragging)
        return;
    // A cancelled touch leaves the drag as it was, and without a finger there is nothing to read.
    auto touches = in.Touches();
    if (touches.empty() || touches[0].phase == TouchPhase::Canceled)
        return;
    const host::Touch& touch = touches[0];
    actionTime += FrameTime();
    if (GetInputMode() == InputMode::Normal) {
        // Measured from where the touch began, not from the last frame, so a slow drag also gets
        // past the threshold.
        host::Vec2 drag = touch.position - t1SPos;
        if (glm::length(drag) > dragThreshold)
            WriteStep(drag);
        return;
    }
    float height = in.ScreenSize().y;
    if (touch.phase != TouchPhase::Moved || height <= 0.0f)
        return;
    // Hundredths of the screen height: 25 pixels on a 1000 pixel high screen become 2.5.
    host::Vec2 motion = touch.delta / height * 100.0f;
    if (motion.x != 0.0f || motion.y != 0.0f) {
        Write(InputAction::Horizontal, motion.x);
        Write(InputAction::Vertical, motion.y);
    }
}

}  // namespace annelid
