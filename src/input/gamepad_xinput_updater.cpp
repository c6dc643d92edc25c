/*
 * Polls named axes and buttons instead of using callbacks, and writes them as input actions. Each
 * frame it refreshes the axis state before reading from it, then handles movement, zoom, buttons
 * and worm switching in turn; zero values are not written, so an idle pad does not claim to be the
 * device in use.
 */
#include "input/gamepad_xinput_updater.h"

#include <algorithm>

namespace annelid {

float XInputUpdater::GetAxisFromButtons(std::string_view positive, std::string_view negative) const {
    return (axes_.GetButtonDown(positive) ? 1.0f : 0.0f) - (axes_.GetButtonDown(negative) ? 1.0f : 0.0f);
}

void XInputUpdater::OnUpdate() {
    const host::InputState* devices = Devices();
    if (!devices)
        return;
    const float dt = FrameTime();
    axes_.Update(*devices, dt);
    const bool normal = GetInputMode() == InputMode::Normal;

    float x = axes_.GetAxis("XI_Horizontal");
    float y = axes_.GetAxis("XI_Vertical");
    // The second pair of axes counts only when both axes of the first are exactly 0; the two are
    // never mixed.
    if (x == 0.0f && y == 0.0f) {
        x = axes_.GetAxisRaw("XI_Horizontal2");
        // This minus cancels the one in the Vertical write below: in Normal mode a raw
        // XI_Vertical2 of 1 gives Vertical 1, while an XI_Vertical of 1 gives -1.
        y = -axes_.GetAxisRaw("XI_Vertical2");
    }
    if (x != 0.0f || y != 0.0f) {
        x = std::clamp(x, -1.0f, 1.0f);
        y = std::clamp(y, -1.0f, 1.0f);
        const float k = normal ? 1.0f : -velocity * dt;
        Write(InputAction::Horizontal, k * x);
        Write(InputAction::Vertical, -k * y);
    }

    const float z = std::clamp(axes_.GetAxisRaw("XI_Trigger"), -1.0f, 1.0f);
    if (z != 0.0f)
        Write(InputAction::Scroll, z * (normal ? 10.0f : 2.0f) * dt);

    const std::pair<std::string_view, InputAction> buttons[] = {
        {"XI_Back", InputAction::Back},     {"XI_Restart", InputAction::Restart},
        {"XI_Select", InputAction::Select}, {"XI_Menu", InputAction::Menu},
        {"XI_Return", InputAction::Return},
    };
    for (const auto& [name, action] : buttons) {
        if (axes_.GetButtonDown(name))
            Write(action, 1.0f);
    }

    // Both pressed in the same frame cancel to 0, and nothing is written.
    const float change = GetAxisFromButtons("XI_RT", "XI_LT");
    if (change != 0.0f)
        Write(InputAction::Switch, change);
}

}  // namespace annelid
