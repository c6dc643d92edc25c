#pragma once

#include <memory>
#include <span>
#include <string>

#include "host/audio/audio_device.h"

namespace host {

// Sound through OpenAL Soft: one device and context, a fixed pool of sources
// shared by all voices, one buffer per clip kept while the device lives, the
// buses as per-source gains, the master as the listener's gain and the reverb
// as an EFX effect slot when the device offers one.
class OpenAlAudio final : public IAudioDevice {
public:
    // The system's default output; nothing and `error` when it does not open
    // (a server or a CI machine has none).
    static std::unique_ptr<OpenAlAudio> OpenDefault(std::string& error);
    // Renders into memory when asked (Render), faster than real time: for tests
    // and tools. Stereo float frames at `sampleRate`.
    static std::unique_ptr<OpenAlAudio> OpenLoopback(int sampleRate, std::string& error);

    ~OpenAlAudio() override;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    VoiceId Play(std::shared_ptr<const SoundClip> clip, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPitch(VoiceId voice, float pitch) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetBusGain(AudioBus bus, float gain) override;
    void SetMasterGain(float gain) override;
    void SetReverbGain(float gain) override;
    bool HasReverb() const override;
    void Update(double) override {}

    // Loopback only: fills `frames` (left, right interleaved) with what plays next.
    void Render(std::span<float> stereoFrames);
    int SampleRate() const;
    static constexpr int kSources = 96;

private:
    struct State;
    explicit OpenAlAudio(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace host
