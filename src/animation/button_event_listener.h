#pragma once

#include "animation/sound_player.h"
#include "host/core/component.h"
#include "host/core/life.h"
#include "host/core/registry.h"
#include "power/power_button.h"
#include "power/power_events.h"

namespace annelid {

// The base of components that follow the floor plate on their object: told
// its passing state each time the button is expanded.
class ButtonEventListener : public host::Component, public IButtonEvents {
public:
    void OnActive(bool active) override = 0;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    host::Ref<PowerButton> button_;
};

// Plays its sound when the plate changes state (volume 1 pressed into its
// passing state, 0 out of it); repeated reports of the same state are quiet.
class SoundButtonEventListener : public ButtonEventListener {
public:
    ISoundPlayer* player = nullptr;
    bool oldState = false;

    static void Describe(host::ComponentFields<SoundButtonEventListener>& f) {
        f.Field("player", &SoundButtonEventListener::player);
    }

    void OnActive(bool active) override;
};

}  // namespace annelid
