#include "audio/register_audio_components.h"

#include "audio/audio_manager.h"
#include "audio/event_sounds.h"
#include "audio/menu_audio_source.h"
#include "audio/sound_effect_player.h"
#include "host/audio/audio_source.h"

namespace annelid {

namespace {

template <class Player>
void AddPlayer(host::ComponentRegistry& registry, const char* name) {
    host::ComponentType& type = registry.Add<Player>(name);
    host::ComponentFields<Player>(type).template Method<float>("Play", &Player::Play);
}

}  // namespace

void RegisterAudioComponents(host::ComponentRegistry& registry) {
    registry.Add<host::AudioSource>("AudioSource");
    AddPlayer<SoundEffectPlayer>(registry, "SoundEffectPlayer");
    AddPlayer<RandomSoundEffectPlayer>(registry, "RandomSoundEffectPlayer");
    AddPlayer<DragSoundEffectPlayer>(registry, "DragSoundEffectPlayer");
    AddPlayer<InAndOutPlayer>(registry, "InAndOutPlayer");
    AddPlayer<VolumePlayer>(registry, "VolumePlayer");
    AddPlayer<AmbientPlayer>(registry, "AmbientPlayer");
    registry.Add<AudioSourceDelay>("AudioSourceDelay");
    registry.Add<AudioManager>("AudioManager");
    registry.Add<MenuAudioSource>("MenuAudioSource");
    registry.Add<ActionEventSound>("ActionEventSound");
    registry.Add<SoundDestructibleListener>("SoundDestructibleListener");
}

}  // namespace annelid
