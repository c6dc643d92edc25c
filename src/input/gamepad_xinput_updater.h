#pragma once

#include <string_view>

#include "input/gamepad_axes.h"
#include "input/input_updater.h"

namespace annelid {

// A gamepad read through the named axes and buttons of the input
// configuration (GamepadAxes), by the keyboard's rules. Undo fires once per
// press, in every mode.
class XInputUpdater : public InputUpdater {
public:
    // Scale of the movement axes in Alt mode, per second.
    float velocity = 20.0f;

    static void Describe(host::ComponentFields<XInputUpdater>& f) {
        DescribeUpdater(f);
        f.Field("velocity", &XInputUpdater::velocity);
    }

    // (positive pressed this frame) - (negative pressed this frame).
    float GetAxisFromButtons(std::string_view positive, std::string_view negative) const;
    void OnUpdate() override;

private:
    GamepadAxes axes_;
};

}  // namespace annelid
