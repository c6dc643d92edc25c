#pragma once

#include "input/click_helper.h"
#include "input/input_updater.h"
#include "input/keyboard_input_keys.h"

namespace annelid {

// The keyboard: the bound keys plus the arrows, Escape and Return. Inert until
// it has bindings.
class KeyboardInputUpdater : public InputUpdater {
public:
    // The bindings the save data holds (the same record, not a copy); null
    // until the save is initialised.
    KeyboardInputKeys* keys = nullptr;
    // Scale of the movement axes in Alt mode, per second.
    float velocity = 20.0f;
    ClickHelper undoHelper;

    static void Describe(host::ComponentFields<KeyboardInputUpdater>& f) {
        DescribeUpdater(f);
        f.Field("velocity", &KeyboardInputUpdater::velocity);
    }

    // (k1 held) - (k2 held).
    float GetAxis(host::KeyCode k1, host::KeyCode k2) const;
    void OnUpdate() override;

private:
    bool Held(host::KeyCode key) const { return devices_ && devices_->GetKey(key); }
    bool Pressed(host::KeyCode key) const { return devices_ && devices_->GetKeyDown(key); }

    const host::InputState* devices_ = nullptr;
};

}  // namespace annelid
