#pragma once

#include <string>

#include "host/core/math.h"
#include "host/core/registry.h"
#include "host/input/input_state.h"
#include "input/action_state.h"
#include "input/click_helper.h"
#include "input/input_action.h"

namespace annelid {

// The base of the components that turn one kind of device into action values
// each frame. Every write goes through GetActionSate, which marks this updater
// as the device in use.
class InputUpdater : public host::Component {
public:
    // The name of this input source; GlobalInput::InputTag holds it while this
    // updater was the last to write.
    std::string tag;

    template <class T>
    static void DescribeUpdater(host::ComponentFields<T>& f) {
        f.template Field<std::string>("tag", &T::tag);
    }

    // Marks this updater as the device in use (not a pointer, its tag current)
    // and returns the action's state to write into.
    virtual ActionState& GetActionSate(InputAction action);
    virtual annelid::InputMode GetInputMode() const;
    virtual void OnUpdate() {}

protected:
    void Update() override { OnUpdate(); }

    // This frame's devices; null when the scene has no input.
    const host::InputState* Devices() const;
    float FrameTime() const { return static_cast<float>(time().deltaTime); }
    void Write(InputAction action, float value) { GetActionSate(action).Pressing = value; }
    // A unit step along the longer component of a drag vector; ties go to y.
    void WriteStep(host::Vec2 drag);
    // The end of a press that had become a drag: small and quick enough it is a
    // Select; in a level, a drag beyond the threshold ends with one more step.
    void ReleaseDrag(host::Vec2 drag, float actionTime, float dragThreshold, float dragTimeOut);
    // An undo control's frame: in a level Back repeats while it is held, on
    // `helper`'s schedule; elsewhere Back fires once per press.
    void WriteUndo(ClickHelper& helper, bool pressed, bool held, bool released);
};

}  // namespace annelid
