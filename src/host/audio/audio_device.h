#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host {

// Decoded sound: interleaved 16-bit samples.
struct SoundClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<int16_t> samples;
    double Duration() const {
        return sampleRate > 0 && channels > 0 ? static_cast<double>(samples.size()) / (sampleRate * channels)
                                              : 0.0;
    }
};

struct VoiceSettings {
    float gain = 1.0f;   // linear, after the game's own mixing
    float pitch = 1.0f;  // playback rate
    bool loop = false;
    float reverbSend = 0.0f;  // 0..1
};

using VoiceId = uint32_t;

// The sound output the game's mixer plays through. Ids are never reused, so a
// stale id simply refers to nothing.
class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;
    virtual VoiceId Play(std::shared_ptr<const SoundClip> clip, const VoiceSettings& settings) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Advances by the frame time; the real device ignores it (its clock is the sound card).
    virtual void Update(double deltaTime) = 0;
};

// No sound at all, but voices last as long as their clips on the game clock,
// so "is it still playing" works in tests and headless runs.
class NullAudio final : public IAudioDevice {
public:
    VoiceId Play(std::shared_ptr<const SoundClip> clip, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPitch(VoiceId voice, float pitch) override;
    bool IsPlaying(VoiceId voice) const override;
    void Update(double deltaTime) override;

    struct Voice {
        VoiceId id;
        std::shared_ptr<const SoundClip> clip;
        VoiceSettings settings;
        double elapsed = 0.0;
    };
    const std::vector<Voice>& Voices() const { return voices_; }
    size_t PlayCount() const { return playCount_; }

private:
    Voice* Find(VoiceId voice);
    std::vector<Voice> voices_;
    VoiceId next_ = 1;
    size_t playCount_ = 0;
};

}  // namespace host
