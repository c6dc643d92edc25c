#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/audio/audio_device.h"

namespace annelid::testing {

// The silent device, remembering the name and bus of every clip it was asked to play.
class RecordingAudio final : public host::IAudioDevice {
public:
    struct Played {
        std::string clip;
        host::AudioBus bus = host::AudioBus::Level;
    };

    std::multiset<std::string> played;
    std::set<std::string> loops;
    std::vector<Played> order;

    host::VoiceId Play(std::shared_ptr<const host::SoundClip> clip,
                       const host::VoiceSettings& settings) override {
        if (clip) {
            played.insert(clip->name);
            order.push_back({clip->name, settings.bus});
            if (settings.loop)
                loops.insert(clip->name);
        }
        return silent_.Play(std::move(clip), settings);
    }
    void Stop(host::VoiceId voice) override { silent_.Stop(voice); }
    void SetGain(host::VoiceId voice, float gain) override { silent_.SetGain(voice, gain); }
    void SetPitch(host::VoiceId voice, float pitch) override { silent_.SetPitch(voice, pitch); }
    bool IsPlaying(host::VoiceId voice) const override { return silent_.IsPlaying(voice); }
    void SetBusGain(host::AudioBus bus, float gain) override { silent_.SetBusGain(bus, gain); }
    void SetMasterGain(float gain) override { silent_.SetMasterGain(gain); }
    void SetReverbGain(float gain) override { silent_.SetReverbGain(gain); }
    bool HasReverb() const override { return false; }
    void Update(double deltaTime) override { silent_.Update(deltaTime); }
    const host::NullAudio& silent() const { return silent_; }

    void Clear() {
        played.clear();
        loops.clear();
        order.clear();
    }

private:
    host::NullAudio silent_;
};

}  // namespace annelid::testing
