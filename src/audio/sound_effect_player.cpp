#include "audio/sound_effect_player.h"

#include <algorithm>

#include "audio/sound_library.h"
#include "host/core/game_object.h"

namespace annelid {

void SoundEffectPlayer::OnPlay(float) {
    if (audioSource)
        audioSource->Play();
}

void RandomSoundEffectPlayer::OnPlay(float) {
    if (!audioSource || !entry)
        return;
    if (cutAudio || !audioSource->isPlaying())
        entry->Play(*audioSource);
}

void DragSoundEffectPlayer::OnWorldStyle(const WorldStyle& style) {
    if (library) {
        if (const AudioEntry* slide = library->Entry(style.slide))
            entry = slide;
    }
}

void InAndOutPlayer::OnPlay(float volume) {
    if (!audioSource)
        return;
    if (const AudioEntry* chosen = volume > 0.5f ? inClip : outClip)
        chosen->Play(*audioSource);
}

void VolumePlayer::Start() {
    if (audioSource && entry) {
        entry->Play(*audioSource);
        audioSource->SetVolume(volume * entry->volume.max);
    }
}

void VolumePlayer::OnPlay(float level) {
    if (audioSource)
        audioSource->loop = true;
    targetVolume = level;
}

void VolumePlayer::Update() {
    // The loop's clip may still have been rendering at the start.
    if (audioSource && entry && !audioSource->isPlaying())
        entry->Play(*audioSource);
    const float dt = static_cast<float>(time().deltaTime);
    volume += (targetVolume - volume) * std::min(1.0f, lerpTime * dt);
    if (audioSource && entry)
        audioSource->SetVolume(volume * entry->volume.max);
}

void AmbientPlayer::OnWorldStyle(const WorldStyle& style) {
    if (!library)
        return;
    ambient_ = library->Entry(style.ambient);
    Update();
}

void AmbientPlayer::Update() {
    // Tried again each frame until it sounds: the clip may still be rendering.
    if (!ambient_)
        return;
    auto* source = gameObject().GetComponent<host::AudioSource>();
    if (!source)
        return;
    ambient_->Play(*source);
    if (source->isPlaying())
        ambient_ = nullptr;
}

void AudioSourceDelay::OnEnable() {
    if (auto* source = gameObject().GetComponent<host::AudioSource>())
        source->Play();
}

}  // namespace annelid
