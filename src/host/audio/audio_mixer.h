#pragma once

#include <array>
#include <string_view>

#include "host/audio/audio_device.h"

namespace host {

// The mixer's exposed parameters, in decibels, applied to a device as linear
// levels: "volMaster" (everything), "volMenu" (the map bus), "volLevel" (the
// level bus) and "reverb" (the reverb's return). -80 dB and below is silence.
// The interface route has no parameter of its own: only "volMaster" reaches it.
class AudioMixer {
public:
    static constexpr float kSilentDecibels = -80.0f;

    explicit AudioMixer(IAudioDevice& device);

    // False for a name the mixer does not expose (nothing changes).
    bool SetFloat(std::string_view name, float decibels);
    // The value last set; 0 dB before any.
    float GetFloat(std::string_view name) const;

    IAudioDevice& device() const { return device_; }

    static float LinearGain(float decibels);

private:
    enum Parameter { Master, Menu, Level, Reverb, Count };
    static int Find(std::string_view name);
    void Apply(int parameter);

    IAudioDevice& device_;
    std::array<float, Count> decibels_{0.0f, 0.0f, 0.0f, kSilentDecibels};
};

}  // namespace host
