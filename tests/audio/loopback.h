#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "host/audio/openal_audio.h"
#include "host/audio/sound_recipe.h"
#include "host/audio/sound_synth.h"

namespace annelid::testing {

inline constexpr int kLoopbackRate = 48000;

// OpenAL Soft's loopback device, rendering into memory; none, and the reason,
// on a machine without OpenAL Soft's extension.
inline std::unique_ptr<host::OpenAlAudio> OpenLoopback(std::string& reason) {
    return host::OpenAlAudio::OpenLoopback(kLoopbackRate, reason);
}

#define ANNELID_LOOPBACK_OR_SKIP(device)        \
    std::string device##Reason;                 \
    auto device = OpenLoopback(device##Reason); \
    if (!device)                                \
    GTEST_SKIP() << "no audio device: " << device##Reason

// The left channel of the next `seconds` the device plays.
inline std::vector<float> RenderLeft(host::OpenAlAudio& device, double seconds) {
    const size_t frames = static_cast<size_t>(seconds * device.SampleRate());
    std::vector<float> stereo(frames * 2);
    device.Render(stereo);
    std::vector<float> left(frames);
    for (size_t i = 0; i < frames; ++i)
        left[i] = stereo[2 * i];
    return left;
}

// OpenAL Soft glides every gain change over the next block it renders, to
// keep it from clicking; a measurement of the new level starts after it.
inline void Settle(host::OpenAlAudio& device) {
    RenderLeft(device, 0.005);
}

inline double Rms(const std::vector<float>& samples) {
    double sum = 0.0;
    for (float s : samples)
        sum += static_cast<double>(s) * s;
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

inline double Decibels(double ratio) {
    return 20.0 * std::log10(std::max(ratio, 1e-12));
}

// The frequency of a clean tone, from its rising zero crossings.
inline double ToneFrequency(const std::vector<float>& samples, int sampleRate) {
    int first = -1;
    int last = -1;
    int crossings = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f) {
            if (first < 0)
                first = static_cast<int>(i);
            last = static_cast<int>(i);
            ++crossings;
        }
    }
    if (crossings < 2)
        return 0.0;
    return static_cast<double>(crossings - 1) * sampleRate / static_cast<double>(last - first);
}

// A steady sine tone as a recipe: no envelope edges to speak of.
inline host::SoundRecipe ToneRecipe(float frequency, float seconds, float peak = 0.5f) {
    host::SoundRecipe recipe;
    recipe.name = "tone";
    recipe.duration = seconds;
    recipe.peak = peak;
    recipe.sampleRate = kLoopbackRate;
    host::SoundLayer layer;
    layer.frequency = {frequency, frequency};
    layer.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
    recipe.layers.push_back(layer);
    return recipe;
}

inline std::shared_ptr<const host::SoundClip> Tone(float frequency, float seconds, float peak = 0.5f) {
    return host::RenderSoundRecipe(ToneRecipe(frequency, seconds, peak), 1);
}

}  // namespace annelid::testing
