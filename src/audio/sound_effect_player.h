#pragma once

#include "animation/sound_player.h"
#include "audio/audio_entry.h"
#include "audio/world_style_listener.h"
#include "host/audio/audio_source.h"
#include "host/core/component.h"

namespace annelid {

class SoundLibrary;

// Plays a sound when presentation asks, each kind reading `volume` its own
// way. This base plays its source's own clip as set up, ignoring `volume`.
class SoundEffectPlayer : public host::Component, public ISoundPlayer {
public:
    host::AudioSource* audioSource = nullptr;

    void Play(float volume) final { OnPlay(volume); }

protected:
    virtual void OnPlay(float volume);
};

// Plays its entry; with `cutAudio` false it lets a sound in progress finish
// and ignores the request.
class RandomSoundEffectPlayer : public SoundEffectPlayer {
public:
    const AudioEntry* entry = nullptr;
    bool cutAudio = true;

protected:
    void OnPlay(float volume) override;
};

// A random player whose entry is the level style's slide sound.
class DragSoundEffectPlayer : public RandomSoundEffectPlayer, public IWorldStyleListener {
public:
    const SoundLibrary* library = nullptr;
    void OnWorldStyle(const WorldStyle& style) override;
};

// Two sounds, one for each way (pressed and released, out and in): above one
// half the in entry, otherwise the out entry.
class InAndOutPlayer : public SoundEffectPlayer {
public:
    const AudioEntry* inClip = nullptr;
    const AudioEntry* outClip = nullptr;

protected:
    void OnPlay(float volume) override;
};

// A loop whose level follows the last value asked for, gliding there at
// `lerpTime` per second; at 0 it is silent but keeps playing.
class VolumePlayer : public SoundEffectPlayer {
public:
    float volume = 0.0f;
    float targetVolume = 0.0f;
    float lerpTime = 5.0f;
    const AudioEntry* entry = nullptr;
    bool randomize = true;

protected:
    void OnPlay(float level) override;
    void Start() override;
    void Update() override;
};

// The level's ambience: the style's ambient entry, looping on the source of
// its own object from the moment the style is handed over.
class AmbientPlayer : public SoundEffectPlayer, public IWorldStyleListener {
public:
    const SoundLibrary* library = nullptr;
    void OnWorldStyle(const WorldStyle& style) override;

protected:
    void Update() override;

private:
    const AudioEntry* ambient_ = nullptr;  // handed over, not yet sounding
};

// Plays the source on its own object whenever it is switched on.
class AudioSourceDelay : public host::Component {
protected:
    void OnEnable() override;
};

}  // namespace annelid
