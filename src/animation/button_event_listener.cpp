/*
 * Subscribes to the button on the same object at start and takes itself off that button's list
 * when destroyed.
 */
#include "animation/button_event_listener.h"

#include <algorithm>

#include "host/core/game_object.h"

namespace annelid {

void ButtonEventListener::Start() {
    if (PowerButton* button = gameObject().GetComponent<PowerButton>()) {
        button->AddButtonListener(*this);
        button_ = button;
    }
}

void ButtonEventListener::OnDestroy() {
    if (PowerButton* button = button_.Get())
        std::erase(button->btnEvents, static_cast<IButtonEvents*>(this));
}

void SoundButtonEventListener::OnActive(bool active) {
    // The old state starts as false, so a first report of false makes no sound.
    if (active == oldState)
        return;
    if (player)
        player->Play(active ? 1.0f : 0.0f);
    oldState = active;
}

}  // namespace annelid
