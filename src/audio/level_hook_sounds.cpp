#include "audio/level_hook_sounds.h"

#include <string>

#include "host/core/event_list.h"

namespace annelid {

namespace {

void Hook(host::EventList& hook, const std::string& entry, host::GameObject& holder, GameAudio& audio) {
    host::GameObject& object = holder.scene().NewObject(entry, &holder.transform());
    audio.AddPlayer(object, entry);
    hook.calls.push_back(host::EventCall{&object, "RandomSoundEffectPlayer", "Play", host::FieldValue(1.0)});
}

}  // namespace

void SoundLevelHooks(LevelManager& manager, host::GameObject& holder, GameAudio& audio) {
    Hook(manager.OnUndo, "level.undo", holder, audio);
    Hook(manager.OnRestart, "level.restart", holder, audio);
    Hook(manager.OnSwitch, "worm.switch", holder, audio);
}

}  // namespace annelid
