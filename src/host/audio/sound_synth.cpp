#include "host/audio/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/core/random.h"

namespace host {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// A sine by table: the oscillators of a few seconds of loops call it millions
// of times at load, and the table's error (below -100 dB) is never heard.
class SineTable {
public:
    static constexpr int kSize = 4096;
    SineTable() {
        for (int i = 0; i <= kSize; ++i)
            values_[i] = std::sin(kTwoPi * static_cast<float>(i) / kSize);
    }
    // `phase` in turns, 0 to 1.
    float At(float phase) const {
        const float x = phase * kSize;
        const int i = std::clamp(static_cast<int>(x), 0, kSize - 1);
        const float f = x - static_cast<float>(i);
        return values_[i] + (values_[i + 1] - values_[i]) * f;
    }

private:
    float values_[kSize + 1];
};

const SineTable& Sine() {
    static const SineTable table;
    return table;
}

float Turns(float cycles) {
    return cycles - std::floor(cycles);
}

// Softens the jump of a square or saw wave where it wraps, so the high notes
// do not fold back into whistles below them.
float PolyBlep(float phase, float step) {
    if (phase < step) {
        const float t = phase / step;
        return t + t - t * t - 1.0f;
    }
    if (phase > 1.0f - step) {
        const float t = (phase - 1.0f) / step;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

class Oscillator {
public:
    Oscillator(Wave wave, uint64_t seed) : wave_(wave), random_(seed) {}

    float Next(float frequency, float sampleRate) {
        const float step = std::min(frequency / sampleRate, 0.5f);
        float out = 0.0f;
        switch (wave_) {
            case Wave::Sine:
                out = Sine().At(phase_);
                break;
            case Wave::Triangle:
                out = 4.0f * std::abs(phase_ - 0.5f) - 1.0f;
                break;
            case Wave::Square:
                out = (phase_ < 0.5f ? 1.0f : -1.0f) + PolyBlep(phase_, step) -
                      PolyBlep(std::fmod(phase_ + 0.5f, 1.0f), step);
                break;
            case Wave::Saw:
                out = 2.0f * phase_ - 1.0f - PolyBlep(phase_, step);
                break;
            case Wave::Noise:
                out = White();
                break;
            case Wave::Pink:
                out = Pink();
                break;
            case Wave::Brown:
                brown_ = 0.98f * brown_ + 0.14f * White();
                out = brown_ * 2.5f;
                break;
        }
        phase_ += step;
        if (phase_ >= 1.0f)
            phase_ -= 1.0f;
        return out;
    }

private:
    float White() { return random_.Value() * 2.0f - 1.0f; }

    // Paul Kellet's economy filter: white noise tilted to fall 3 dB an octave.
    float Pink() {
        const float w = White();
        b0_ = 0.99765f * b0_ + w * 0.0990460f;
        b1_ = 0.96300f * b1_ + w * 0.2965164f;
        b2_ = 0.57000f * b2_ + w * 1.0526913f;
        return (b0_ + b1_ + b2_ + w * 0.1848f) * 0.25f;
    }

    Wave wave_;
    Random random_;
    float phase_ = 0.0f;
    float brown_ = 0.0f;
    float b0_ = 0.0f, b1_ = 0.0f, b2_ = 0.0f;
};

// The usual second-order filter (Robert Bristow-Johnson's cookbook), its
// coefficients recomputed every few samples while the cutoff glides.
class Biquad {
public:
    void Set(FilterType type, float cutoff, float q, float sampleRate) {
        const float w = kTwoPi * std::min(cutoff, 0.45f * sampleRate) / sampleRate;
        const float cosw = std::cos(w);
        const float alpha = std::sin(w) / (2.0f * q);
        float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f;
        switch (type) {
            case FilterType::Lowpass:
                b0 = b2 = (1.0f - cosw) * 0.5f;
                b1 = 1.0f - cosw;
                break;
            case FilterType::Highpass:
                b0 = b2 = (1.0f + cosw) * 0.5f;
                b1 = -(1.0f + cosw);
                break;
            case FilterType::Bandpass:
                b0 = alpha;
                b1 = 0.0f;
                b2 = -alpha;
                break;
            case FilterType::None:
                b0 = 1.0f + alpha;
                break;
        }
        const float a0 = 1.0f + alpha;
        b0_ = b0 / a0;
        b1_ = b1 / a0;
        b2_ = b2 / a0;
        a1_ = -2.0f * cosw / a0;
        a2_ = (1.0f - alpha) / a0;
    }

    float Next(float x) {
        const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    float b0_ = 1.0f, b1_ = 0.0f, b2_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f;
    float x1_ = 0.0f, x2_ = 0.0f, y1_ = 0.0f, y2_ = 0.0f;
};

constexpr int kFilterUpdate = 32;

void AddLayer(const SoundLayer& layer, float total, float sampleRate, uint64_t seed,
              std::vector<float>& out) {
    const float length = std::max(0.0f, layer.length.value_or(total - layer.start));
    const size_t first = static_cast<size_t>(layer.start * sampleRate);
    const size_t count = static_cast<size_t>(length * sampleRate);
    Oscillator oscillator(layer.wave, seed);
    Biquad filter;
    // The slow parts (glides, wobbles, filter coefficients) change every few
    // samples rather than every one; at these rates the steps are inaudible.
    float frequency = 0.0f;
    float wobble = 1.0f;
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / sampleRate;
        if (i % kFilterUpdate == 0) {
            const float share = length > 0.0f ? t / length : 0.0f;
            frequency = layer.frequency.At(share);
            if (layer.vibrato.depth > 0.0f)
                frequency *= 1.0f + layer.vibrato.depth * Sine().At(Turns(layer.vibrato.rate * t));
            wobble = 1.0f;
            if (layer.tremolo.depth > 0.0f)
                wobble = 1.0f - layer.tremolo.depth * 0.5f *
                                    (1.0f - Sine().At(Turns(layer.tremolo.rate * t + 0.25f)));
            if (layer.filter != FilterType::None)
                filter.Set(layer.filter, layer.cutoff.At(share), layer.q, sampleRate);
        }
        float sample = oscillator.Next(frequency, sampleRate);
        if (layer.filter != FilterType::None)
            sample = filter.Next(sample);
        out[first + i] += sample * layer.gain * wobble * layer.envelope.At(t, length);
    }
}

// Lays the rendered tail over the head, so the last sample leads into the first.
void CloseLoop(std::vector<float>& samples, size_t length, size_t fade) {
    for (size_t i = 0; i < fade; ++i) {
        const float in = static_cast<float>(i) / static_cast<float>(fade);
        // Equal power: the two halves are unrelated noise as often as not.
        samples[i] = samples[i] * std::sqrt(in) + samples[length + i] * std::sqrt(1.0f - in);
    }
    samples.resize(length);
}

}  // namespace

uint64_t RecipeSeed(std::string_view name) {
    uint64_t hash = 1469598103934665603ull;
    for (char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::vector<float> SynthesizeSamples(const SoundRecipe& recipe, uint64_t seed) {
    const float rate = static_cast<float>(recipe.sampleRate);
    const size_t length = static_cast<size_t>(recipe.duration * rate);
    const size_t fade = recipe.loop ? static_cast<size_t>(recipe.loopFade * rate) : 0;
    const float total = recipe.duration + (recipe.loop ? recipe.loopFade : 0.0f);
    std::vector<float> samples(length + fade, 0.0f);
    for (size_t i = 0; i < recipe.layers.size(); ++i)
        AddLayer(recipe.layers[i], total, rate, seed + 0x9e3779b97f4a7c15ull * (i + 1), samples);
    if (fade > 0)
        CloseLoop(samples, length, fade);
    float loudest = 0.0f;
    for (float s : samples)
        loudest = std::max(loudest, std::abs(s));
    if (loudest > 0.0f) {
        const float scale = recipe.peak / loudest;
        for (float& s : samples)
            s *= scale;
    }
    return samples;
}

std::shared_ptr<const SoundClip> RenderSoundRecipe(const SoundRecipe& recipe, uint64_t seed) {
    const std::vector<float> samples = SynthesizeSamples(recipe, seed);
    auto clip = std::make_shared<SoundClip>();
    clip->name = recipe.name;
    clip->sampleRate = recipe.sampleRate;
    clip->channels = 1;
    clip->samples.resize(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        clip->samples[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    return clip;
}

}  // namespace host
