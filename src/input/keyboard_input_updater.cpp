#include "input/keyboard_input_updater.h"

#include <cmath>

namespace annelid {

using host::KeyCode;

float KeyboardInputUpdater::GetAxis(KeyCode k1, KeyCode k2) const {
    return (Held(k1) ? 1.0f : 0.0f) - (Held(k2) ? 1.0f : 0.0f);
}

void KeyboardInputUpdater::OnUpdate() {
    devices_ = Devices();
    if (!keys || !devices_)
        return;
    const bool normal = GetInputMode() == InputMode::Normal;
    const float dt = FrameTime();

    // The bound key and its arrow add up, so both together read as 2.
    float x = GetAxis(keys->_right, keys->_left) + GetAxis(KeyCode::RightArrow, KeyCode::LeftArrow);
    float y = GetAxis(keys->_up, keys->_down) + GetAxis(KeyCode::UpArrow, KeyCode::DownArrow);
    if (std::abs(x) + std::abs(y) > 0.0f) {
        // Off a level the keys turn the camera, the other way round and by time.
        float scale = normal ? 1.0f : -velocity * dt;
        Write(InputAction::Horizontal, x * scale);
        Write(InputAction::Vertical, y * scale);
    }

    float zoom = GetAxis(keys->_scrollP, keys->_scrollN);
    if (std::abs(zoom) > 1e-6f)
        Write(InputAction::Scroll, zoom * dt * (normal ? 10.0f : 2.0f));

    WriteUndo(undoHelper, Pressed(keys->_undo), Held(keys->_undo), devices_->GetKeyUp(keys->_undo));
    if (Pressed(keys->_restart))
        Write(InputAction::Restart, 1.0f);
    if (Pressed(keys->_menu) || Pressed(KeyCode::Escape))
        Write(InputAction::Menu, 1.0f);
    if (Pressed(keys->_select) || Pressed(KeyCode::Return))
        Write(InputAction::Select, 1.0f);
    if (Pressed(keys->_switch))
        Write(InputAction::Switch, 1.0f);
}

}  // namespace annelid
