#include "host/audio/sound_recipe.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

namespace host {

namespace {

using nlohmann::json;

// Reads the fields of one recipe, reporting each problem under its path.
class Reader {
public:
    Reader(const std::string& name, LoadErrors& errors, const std::string& file)
        : name_(name), errors_(errors), file_(file) {}

    void Fail(const std::string& field, const std::string& message) {
        errors_.Add(LoadError{file_, name_, field, message});
        failed_ = true;
    }
    bool Failed() const { return failed_; }

    bool IsObject(const json& value, const std::string& field) {
        if (value.is_object())
            return true;
        Fail(field, "expected an object");
        return false;
    }

    void OnlyKeys(const json& object, const std::string& path, std::initializer_list<std::string_view> keys) {
        for (const auto& [key, value] : object.items()) {
            if (std::find(keys.begin(), keys.end(), key) == keys.end())
                Fail(Join(path, key), "unknown field");
        }
    }

    void Number(const json& object, const std::string& path, const char* key, float& out, float min,
                float max) {
        auto it = object.find(key);
        if (it == object.end())
            return;
        if (!it->is_number()) {
            Fail(Join(path, key), "expected a number");
            return;
        }
        const double value = it->get<double>();
        if (!std::isfinite(value) || value < min || value > max) {
            Fail(Join(path, key), "must be from " + Text(min) + " to " + Text(max));
            return;
        }
        out = static_cast<float>(value);
    }

    // A number, or [from, to] for a value that glides.
    void GlideValue(const json& object, const std::string& path, const char* key, Glide& out, float min,
                    float max) {
        auto it = object.find(key);
        if (it == object.end())
            return;
        const std::string field = Join(path, key);
        float from = 0.0f;
        float to = 0.0f;
        if (it->is_number()) {
            from = to = it->get<float>();
        } else if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
            from = (*it)[0].get<float>();
            to = (*it)[1].get<float>();
        } else {
            Fail(field, "expected a number or [from, to]");
            return;
        }
        if (!(from >= min && from <= max && to >= min && to <= max)) {
            Fail(field, "must be from " + Text(min) + " to " + Text(max));
            return;
        }
        out = {from, to};
    }

    void Bool(const json& object, const std::string& path, const char* key, bool& out) {
        auto it = object.find(key);
        if (it == object.end())
            return;
        if (!it->is_boolean()) {
            Fail(Join(path, key), "expected true or false");
            return;
        }
        out = it->get<bool>();
    }

    static std::string Join(const std::string& path, std::string_view key) {
        return path.empty() ? std::string(key) : path + "." + std::string(key);
    }

private:
    static std::string Text(float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.')
            s.pop_back();
        return s;
    }
    const std::string& name_;
    LoadErrors& errors_;
    const std::string& file_;
    bool failed_ = false;
};

std::optional<Wave> WaveNamed(const std::string& name) {
    static const std::pair<const char*, Wave> kWaves[] = {
        {"sine", Wave::Sine},   {"triangle", Wave::Triangle}, {"square", Wave::Square}, {"saw", Wave::Saw},
        {"noise", Wave::Noise}, {"pink", Wave::Pink},         {"brown", Wave::Brown}};
    for (const auto& [n, w] : kWaves) {
        if (name == n)
            return w;
    }
    return std::nullopt;
}

std::optional<FilterType> FilterNamed(const std::string& name) {
    if (name == "lowpass")
        return FilterType::Lowpass;
    if (name == "highpass")
        return FilterType::Highpass;
    if (name == "bandpass")
        return FilterType::Bandpass;
    return std::nullopt;
}

void ReadWobble(Reader& r, const json& layer, const std::string& path, const char* key, Wobble& out) {
    auto it = layer.find(key);
    if (it == layer.end())
        return;
    const std::string field = Reader::Join(path, key);
    if (!r.IsObject(*it, field))
        return;
    r.OnlyKeys(*it, field, {"rate", "depth"});
    r.Number(*it, field, "rate", out.rate, 0.0f, 100.0f);
    r.Number(*it, field, "depth", out.depth, 0.0f, 1.0f);
}

void ReadEnvelope(Reader& r, const json& layer, const std::string& path, Envelope& out) {
    auto it = layer.find("envelope");
    if (it == layer.end())
        return;
    const std::string field = Reader::Join(path, "envelope");
    if (!r.IsObject(*it, field))
        return;
    r.OnlyKeys(*it, field, {"attack", "decay", "sustain", "release"});
    r.Number(*it, field, "attack", out.attack, 0.0f, 30.0f);
    r.Number(*it, field, "decay", out.decay, 0.0f, 30.0f);
    r.Number(*it, field, "sustain", out.sustain, 0.0f, 1.0f);
    r.Number(*it, field, "release", out.release, 0.0f, 30.0f);
}

void ReadFilter(Reader& r, const json& layer, const std::string& path, SoundLayer& out) {
    auto it = layer.find("filter");
    if (it == layer.end())
        return;
    const std::string field = Reader::Join(path, "filter");
    if (!r.IsObject(*it, field))
        return;
    r.OnlyKeys(*it, field, {"type", "cutoff", "q"});
    auto type = it->find("type");
    std::optional<FilterType> named;
    if (type != it->end() && type->is_string())
        named = FilterNamed(type->get<std::string>());
    if (!named)
        r.Fail(Reader::Join(field, "type"), "expected \"lowpass\", \"highpass\" or \"bandpass\"");
    else
        out.filter = *named;
    r.GlideValue(*it, field, "cutoff", out.cutoff, 10.0f, 20000.0f);
    r.Number(*it, field, "q", out.q, 0.1f, 30.0f);
}

void ReadLayer(Reader& r, const json& layer, const std::string& path, SoundLayer& out) {
    if (!r.IsObject(layer, path))
        return;
    r.OnlyKeys(layer, path,
               {"wave", "frequency", "start", "length", "gain", "envelope", "filter", "vibrato", "tremolo"});
    auto wave = layer.find("wave");
    std::optional<Wave> named;
    if (wave != layer.end() && wave->is_string())
        named = WaveNamed(wave->get<std::string>());
    if (!named)
        r.Fail(Reader::Join(path, "wave"), "expected sine, triangle, square, saw, noise, pink or brown");
    else
        out.wave = *named;
    r.GlideValue(layer, path, "frequency", out.frequency, 1.0f, 20000.0f);
    r.Number(layer, path, "start", out.start, 0.0f, 60.0f);
    if (layer.contains("length")) {
        float length = 0.0f;
        r.Number(layer, path, "length", length, 0.001f, 60.0f);
        out.length = length;
    }
    r.Number(layer, path, "gain", out.gain, 0.0f, 4.0f);
    ReadEnvelope(r, layer, path, out.envelope);
    ReadFilter(r, layer, path, out);
    ReadWobble(r, layer, path, "vibrato", out.vibrato);
    ReadWobble(r, layer, path, "tremolo", out.tremolo);
}

}  // namespace

float Glide::At(float share) const {
    if (from == to || from <= 0.0f || to <= 0.0f)
        return from + (to - from) * share;
    return from * std::pow(to / from, share);
}

float Envelope::At(float t, float length) const {
    if (t < 0.0f || t >= length)
        return 0.0f;
    float level = 1.0f;
    if (t < attack) {
        level = t / attack;
    } else if (t < attack + decay) {
        level = 1.0f - (1.0f - sustain) * (t - attack) / decay;
    } else {
        level = sustain;
    }
    const float untilEnd = length - t;
    if (untilEnd < release)
        level *= untilEnd / release;
    return level;
}

std::optional<SoundRecipe> ParseSoundRecipe(const nlohmann::json& text, const std::string& name,
                                            const std::string& file, LoadErrors& errors) {
    Reader r(name, errors, file);
    if (!r.IsObject(text, ""))
        return std::nullopt;
    SoundRecipe recipe;
    recipe.name = name;
    r.OnlyKeys(text, "", {"duration", "peak", "loop", "loopFade", "rate", "layers", "notes"});
    r.Number(text, "", "duration", recipe.duration, 0.01f, 30.0f);
    r.Number(text, "", "peak", recipe.peak, 0.0f, 1.0f);
    r.Bool(text, "", "loop", recipe.loop);
    r.Number(text, "", "loopFade", recipe.loopFade, 0.0f, 5.0f);
    float rate = static_cast<float>(recipe.sampleRate);
    r.Number(text, "", "rate", rate, 8000.0f, 96000.0f);
    recipe.sampleRate = static_cast<int>(rate);
    auto layers = text.find("layers");
    if (layers == text.end() || !layers->is_array() || layers->empty()) {
        r.Fail("layers", "expected a list of at least one layer");
    } else {
        recipe.layers.resize(layers->size());
        for (size_t i = 0; i < layers->size(); ++i)
            ReadLayer(r, (*layers)[i], "layers[" + std::to_string(i) + "]", recipe.layers[i]);
    }
    if (recipe.loop && recipe.loopFade > recipe.duration * 0.5f)
        r.Fail("loopFade", "must be at most half the duration");
    if (r.Failed())
        return std::nullopt;
    return recipe;
}

}  // namespace host
