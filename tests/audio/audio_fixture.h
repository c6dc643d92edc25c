#pragma once

#include <memory>
#include <string>

#include "audio/audio_entry.h"
#include "audio/audio_manager.h"
#include "audio/loopback.h"
#include "audio/sound_effect_player.h"
#include "host/audio/audio_mixer.h"
#include "host/audio/audio_source.h"
#include "host/core/engine.h"

namespace annelid::testing {

// A clip as an entry would hold it: rendered already.
inline host::ClipHandle Ready(std::shared_ptr<const host::SoundClip> clip) {
    auto pending = std::make_shared<host::PendingClip>(clip->name);
    pending->Publish(std::move(clip));
    return pending;
}

inline AudioEntry EntryOf(std::shared_ptr<const host::SoundClip> clip, bool loop = false,
                          host::AudioBus group = host::AudioBus::Level) {
    AudioEntry entry;
    entry.clips.push_back(Ready(std::move(clip)));
    entry.group = group;
    entry.loop = loop;
    return entry;
}

// A scene on the simulated 60 Hz clock, with a mixer over `device`.
class AudioScene {
public:
    explicit AudioScene(host::IAudioDevice& device)
        : engine_(std::make_unique<host::SimClock>(1.0 / 60.0)), mixer_(device), device_(device) {}

    host::Scene& scene() { return engine_.scene(); }
    host::AudioMixer& mixer() { return mixer_; }
    void Frames(int count) { engine_.RunFrames(count); }

    host::AudioSource& Source(const std::string& name = "source") {
        auto& source = scene().NewObject(name).AddComponent<host::AudioSource>();
        source.device = &device_;
        return source;
    }

    template <class Player>
    Player& PlayerOn(host::AudioSource& source) {
        auto& player = source.gameObject().AddComponent<Player>();
        player.audioSource = &source;
        return player;
    }

    AudioManager& Manager() {
        auto& manager = scene().NewObject("audio").AddComponent<AudioManager>();
        manager.mixer = &mixer_;
        return manager;
    }

private:
    host::Engine engine_;
    host::AudioMixer mixer_;
    host::IAudioDevice& device_;
};

}  // namespace annelid::testing
