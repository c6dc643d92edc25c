#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "host/core/load_error.h"

namespace host {

// How a sound is made instead of recorded: layers of oscillators and noise,
// each shaped by an envelope, a filter and slow wobbles, mixed and brought to
// one peak level. The text form is in docs/sounds.md.
enum class Wave { Sine, Triangle, Square, Saw, Noise, Pink, Brown };
enum class FilterType { None, Lowpass, Highpass, Bandpass };

// A value that glides from `from` to `to` over its layer (exponentially:
// pitches and cutoffs are heard in ratios).
struct Glide {
    float from = 0.0f;
    float to = 0.0f;
    float At(float share) const;
};

struct Envelope {
    float attack = 0.002f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.01f;
    // The level at `t` seconds into a layer `length` seconds long.
    float At(float t, float length) const;
};

struct Wobble {
    float rate = 0.0f;   // per second
    float depth = 0.0f;  // share of the value
};

struct SoundLayer {
    Wave wave = Wave::Sine;
    Glide frequency{440.0f, 440.0f};
    float start = 0.0f;
    std::optional<float> length;  // to the end of the clip when absent
    float gain = 1.0f;
    Envelope envelope;
    FilterType filter = FilterType::None;
    Glide cutoff{1000.0f, 1000.0f};
    float q = 0.707f;
    Wobble vibrato;
    Wobble tremolo;
};

struct SoundRecipe {
    std::string name;
    float duration = 0.5f;
    float peak = 0.8f;  // the loudest sample, 0..1 of full scale
    bool loop = false;
    float loopFade = 0.25f;  // seconds of the tail laid over the head of a loop
    int sampleRate = 44100;
    std::vector<SoundLayer> layers;
};

// Reads one recipe. Every problem goes into `errors` naming `file`, the clip
// and the field ("layers[1].filter.cutoff"); then there is no recipe.
std::optional<SoundRecipe> ParseSoundRecipe(const nlohmann::json& text, const std::string& name,
                                            const std::string& file, LoadErrors& errors);

}  // namespace host
