/*
 * Turns the gamepad's action callbacks into the abstract input actions, in two stages. The
 * callbacks set up once in Awake only store values in the updater's fields; OnUpdate first feeds
 * the devices to the action map, then scales the stored values for the current mode and writes
 * them. Axis values stay until their canceled callback zeroes them, while press flags are cleared
 * as they are written.
 */
#include "input/gamepad_updater.h"

#include <algorithm>

namespace annelid {

void GamepadUpdater::Awake() {
    gamepad = std::make_unique<GamepadControls>();
    Subscribe();
}

void GamepadUpdater::OnEnable() {
    if (gamepad)
        gamepad->Enable();
}

void GamepadUpdater::OnDisable() {
    if (gamepad)
        gamepad->Disable();
}

// Needs gamepad to exist, so Awake creates it first. The callbacks capture this and live in
// actions that this updater owns.
void GamepadUpdater::Subscribe() {
    GamepadControls& g = *gamepad;
    g.Move().performed.Add(this, [this](const GamepadActionContext& c) { dir = c.ReadVector(); });
    g.Move().canceled.Add(this, [this](const GamepadActionContext&) { dir = host::Vec2(0.0f); });
    g.Switch().performed.Add(this, [this](const GamepadActionContext& c) { change = c.ReadFloat(); });
    g.Switch().canceled.Add(this, [this](const GamepadActionContext&) { change = 0.0f; });
    g.Zoom().performed.Add(this, [this](const GamepadActionContext& c) { scroll = c.ReadFloat(); });
    g.Zoom().canceled.Add(this, [this](const GamepadActionContext&) { scroll = 0.0f; });
    // The helper's schedule starts with the press and ends with the release, whatever the mode;
    // OnUpdate decides whether it is used.
    g.Back().started.Add(this, [this](const GamepadActionContext&) {
        undoHelper.Initialize();
        back = true;
    });
    g.Back().canceled.Add(this, [this](const GamepadActionContext&) {
        undoHelper.End();
        back = false;
    });
    g.Restart().performed.Add(this, [this](const GamepadActionContext&) { restart = true; });
    g.Menu().performed.Add(this, [this](const GamepadActionContext&) { menu = true; });
    g.Select().performed.Add(this, [this](const GamepadActionContext&) { select = true; });
    g.Return().performed.Add(this, [this](const GamepadActionContext&) { retrn = true; });
}

void GamepadUpdater::OnUpdate() {
    const host::InputState* devices = Devices();
    if (!gamepad || !devices)
        return;
    gamepad->Update(*devices);

    const bool normal = GetInputMode() == InputMode::Normal;
    const float dt = FrameTime();

    // A centred stick writes nothing, since even a write of 0 would mark this updater as the
    // device in use and replace another device's value.
    if (dir != host::Vec2(0.0f)) {
        dir = glm::clamp(dir, host::Vec2(-1.0f), host::Vec2(1.0f));
        // At the default velocity of 20 and a frame of 0.02 s, k is -0.4 in Alt mode, so a dir.x
        // of 0.5 writes -0.2; in Normal mode it writes 0.5.
        const float k = normal ? 1.0f : -velocity * dt;
        Write(InputAction::Horizontal, k * dir.x);
        Write(InputAction::Vertical, k * dir.y);
    }
    if (scroll != 0.0f) {
        scroll = std::clamp(scroll, -1.0f, 1.0f);
        Write(InputAction::Scroll, scroll * dt * (normal ? 10.0f : 2.0f));
    }
    if (back) {
        if (!normal) {
            // Dropping the latch gives one Back per press here, even if the button stays down.
            back = false;
            Write(InputAction::Back, 1.0f);
        } else {
            undoHelper.Update(dt);
            if (undoHelper.MustClick()) {
                Write(InputAction::Back, 1.0f);
                undoHelper.Loop();
            }
        }
    }
    const std::pair<bool*, InputAction> presses[] = {
        {&restart, InputAction::Restart},
        {&select, InputAction::Select},
        {&menu, InputAction::Menu},
        {&retrn, InputAction::Return},
    };
    for (const auto& [flag, action] : presses) {
        if (*flag) {
            *flag = false;
            Write(action, 1.0f);
        }
    }
    // Not cleared here, so Switch is written each frame until the canceled callback.
    if (change != 0.0f)
        Write(InputAction::Switch, change);
}

}  // namespace annelid
