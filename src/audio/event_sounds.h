#pragma once

#include <optional>

#include "actions/action_event.h"
#include "animation/sound_player.h"
#include "destruction/destructible.h"

namespace annelid {

// Plays its player at volume 1 whenever the action on its object made commands
// (a body spawned, a worm completed, a counter stepped, a bomb went off).
class ActionEventSound : public ActionEvent {
public:
    ISoundPlayer* player = nullptr;
    void OnActionUpdate(Action&) override {
        if (player)
            player->Play(1.0f);
    }
};

// Plays its player at volume 1 when the destructible on its object is destroyed
// (a block broken or split, a worm cut); being made whole again is quiet.
class SoundDestructibleListener : public DestructibleListener {
public:
    ISoundPlayer* player = nullptr;
    void OnDestroyed(bool destroyed, const std::optional<HitList>&) override {
        if (destroyed && player)
            player->Play(1.0f);
    }
};

}  // namespace annelid
