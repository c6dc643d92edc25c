#pragma once

#include "audio/game_audio.h"
#include "host/core/game_object.h"
#include "level/level_manager.h"

namespace annelid {

// Sounds the level loop's own hooks: "level.undo" on undo, "level.restart" on
// restart and "worm.switch" when another worm is chosen. The players sit under
// `holder`, which must last as long as `manager`; the sound components must be
// registered (RegisterAudioComponents) in the scene's registry.
void SoundLevelHooks(LevelManager& manager, host::GameObject& holder, GameAudio& audio);

}  // namespace annelid
