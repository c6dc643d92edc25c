#pragma once

#include <memory>
#include <vector>

#include "host/audio/audio_device.h"
#include "host/core/component.h"

namespace host {

// A place sounds play from: a clip with its volume, pitch, loop flag and output
// bus. Play() plays the clip on the source's one main voice, replacing what it
// played; PlayOneShot adds a voice that overlaps whatever already plays. Volume
// and pitch changes reach every voice of the source. Without a device it stays
// silent and never plays.
class AudioSource : public Component {
public:
    IAudioDevice* device = nullptr;
    std::shared_ptr<const SoundClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    AudioBus output = AudioBus::Level;
    float reverbSend = 0.0f;

    void Play();
    void PlayOneShot(std::shared_ptr<const SoundClip> shot, float volumeScale = 1.0f);
    void Stop();
    // Any voice of the source still sounding.
    bool isPlaying() const;
    void SetVolume(float value);
    void SetPitch(float value);
    // Voices sounding now (the main one and the one-shots).
    int VoiceCount() const;

protected:
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    struct Shot {
        VoiceId voice;
        float scale;
    };
    VoiceSettings Settings(float gain, bool looping) const;
    void Forget() const;

    VoiceId main_ = 0;
    mutable std::vector<Shot> shots_;
};

}  // namespace host
