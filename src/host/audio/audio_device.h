#pragma once

#include <array>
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

// The mixer's routes. The map and level buses are the two the game cross-fades;
// the interface route (menus, buttons of the user interface) goes through the
// master level only, so a pause menu sounds while the map bus is silent.
enum class AudioBus : uint8_t { Map, Level, Interface };
inline constexpr int kAudioBusCount = 3;

struct VoiceSettings {
    float gain = 1.0f;   // linear, before the bus and master levels
    float pitch = 1.0f;  // playback rate
    bool loop = false;
    AudioBus bus = AudioBus::Level;
    float reverbSend = 0.0f;  // 0..1 of the voice into the reverb
};

using VoiceId = uint32_t;

// The sound output the game's mixer plays through. Ids are never reused, so a
// stale id simply refers to nothing. Levels are linear gains; the mixer above
// turns decibels into them.
class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;
    virtual VoiceId Play(std::shared_ptr<const SoundClip> clip, const VoiceSettings& settings) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetBusGain(AudioBus bus, float gain) = 0;
    // Applies at once to everything playing.
    virtual void SetMasterGain(float gain) = 0;
    // The level of the reverb's return; a device without reverb ignores it.
    virtual void SetReverbGain(float gain) = 0;
    virtual bool HasReverb() const = 0;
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
    void SetBusGain(AudioBus bus, float gain) override { busGains_[static_cast<int>(bus)] = gain; }
    void SetMasterGain(float gain) override { master_ = gain; }
    void SetReverbGain(float gain) override { reverb_ = gain; }
    bool HasReverb() const override { return false; }
    void Update(double deltaTime) override;

    struct Voice {
        VoiceId id;
        std::shared_ptr<const SoundClip> clip;
        VoiceSettings settings;
        double elapsed = 0.0;
    };
    const std::vector<Voice>& Voices() const { return voices_; }
    const Voice* Find(VoiceId voice) const;
    size_t PlayCount() const { return playCount_; }
    float BusGain(AudioBus bus) const { return busGains_[static_cast<int>(bus)]; }
    float MasterGain() const { return master_; }
    float ReverbGain() const { return reverb_; }

private:
    Voice* Find(VoiceId voice);
    std::vector<Voice> voices_;
    VoiceId next_ = 1;
    size_t playCount_ = 0;
    std::array<float, kAudioBusCount> busGains_{1.0f, 1.0f, 1.0f};
    float master_ = 1.0f;
    float reverb_ = 0.0f;
};

}  // namespace host
