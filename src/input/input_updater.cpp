/*
 * Holds what the device updaters share: finding the scene's devices, claiming the role of current
 * device on a write, and turning drags and undo presses into actions. The helpers write through
 * the virtual GetActionSate, so a subclass that overrides it also changes how their writes are
 * marked.
 */
#include "input/input_updater.h"

#include <cmath>

#include "host/input/input_service.h"
#include "input/global_input.h"

namespace annelid {

namespace {

float SignOf(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

}  // namespace

ActionState& InputUpdater::GetActionSate(InputAction action) {
    GlobalInput::mouse = false;
    // Subscribers hear of a changed tag here, before the caller has stored its value.
    GlobalInput::SetInputTag(tag);
    return GlobalInput::GetActionState(action);
}

annelid::InputMode InputUpdater::GetInputMode() const {
    return GlobalInput::InputMode;
}

const host::InputState* InputUpdater::Devices() const {
    const host::InputService* service = host::InputService::Find(scene());
    return service ? &service->state() : nullptr;
}

void InputUpdater::WriteStep(host::Vec2 drag) {
    // A drag of (30, -40) gives the step (0, -1). Both axes are written, so the shorter one is set
    // to 0.
    host::Vec2 step = std::abs(drag.x) > std::abs(drag.y) ? host::Vec2(SignOf(drag.x), 0.0f)
                                                          : host::Vec2(0.0f, SignOf(drag.y));
    Write(InputAction::Horizontal, step.x);
    Write(InputAction::Vertical, step.y);
}

void InputUpdater::ReleaseDrag(host::Vec2 drag, float actionTime, float dragThreshold, float dragTimeOut) {
    float distance = glm::length(drag);
    // A short drag that lasted too long writes nothing, and neither does one exactly at the
    // threshold.
    if (distance < dragThreshold && actionTime < dragTimeOut) {
        Write(InputAction::Select, 1.0f);
    } else if (GetInputMode() == annelid::InputMode::Normal && distance > dragThreshold) {
        WriteStep(drag);
    }
}

void InputUpdater::WriteUndo(ClickHelper& helper, bool pressed, bool held, bool released) {
    if (GetInputMode() != annelid::InputMode::Normal) {
        if (pressed)
            Write(InputAction::Back, 1.0f);
        return;
    }
    // Initialize comes before Update, so the frame of the press already counts towards the
    // helper's schedule.
    if (pressed)
        helper.Initialize();
    if (held) {
        helper.Update(FrameTime());
        if (helper.MustClick()) {
            Write(InputAction::Back, 1.0f);
            helper.Loop();
        }
    }
    if (released)
        helper.End();
}

}  // namespace annelid
