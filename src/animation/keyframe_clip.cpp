#include "animation/keyframe_clip.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "host/core/file_reader.h"
#include "host/core/json_reader.h"
#include "host/core/json_value.h"
#include "host/core/registry.h"

namespace annelid {

namespace {

using nlohmann::json;

enum class Interpolation { Linear, Smooth, Step };

struct RawKey {
    float time = 0.0f;
    std::vector<float> value;
    std::vector<float> inTangent;   // empty: from the interpolation
    std::vector<float> outTangent;  // empty: from the interpolation
};

// Reads one clip document; the first problem ends the reading with its place.
class ClipReader {
public:
    explicit ClipReader(const host::ComponentRegistry* registry) : registry_(registry) {}

    // Length is read before the lists because each key and event time is checked against it. The
    // lists themselves may be absent, which gives a clip without tracks or events.
    std::optional<KeyframeClip> Read(const json& j) {
        KeyframeClip clip;
        if (!OnlyKeys(j, "", {"name", "length", "loop", "tracks", "events"}))
            return std::nullopt;
        if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
            return Fail("", "needs a non-empty \"name\" string");
        clip.name = j["name"].get<std::string>();
        if (!j.contains("length") || !FiniteNumber(j["length"], clip.length) || clip.length < 0.0f)
            return Fail("", "needs a \"length\" in seconds, 0 or more");
        if (j.contains("loop")) {
            if (!j["loop"].is_boolean())
                return Fail("", "\"loop\" must be true or false");
            clip.loop = j["loop"].get<bool>();
        }
        if (!ReadList(j, "tracks", [&](const json& item, const std::string& place) {
                ClipTrack track;
                if (!ReadTrack(item, place, clip.length, track))
                    return false;
                clip.tracks.push_back(std::move(track));
                return true;
            })) {
            return std::nullopt;
        }
        if (!ReadList(j, "events", [&](const json& item, const std::string& place) {
                ClipEvent event;
                if (!ReadEvent(item, place, clip.length, event))
                    return false;
                clip.events.push_back(std::move(event));
                return true;
            })) {
            return std::nullopt;
        }
        // The sort is stable, so events at the same time keep their order in the document; the
        // animator calls them in list order.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
        return clip;
    }

    const std::string& error() const { return error_; }

private:
    // Records the message and returns nullopt, so a reader returning an optional can fail in one
    // statement. An empty place means the document itself and adds no prefix.
    std::nullopt_t Fail(const std::string& place, const std::string& message) {
        error_ = place.empty() ? message : place + ": " + message;
        return std::nullopt;
    }
    bool FailBool(const std::string& place, const std::string& message) {
        Fail(place, message);
        return false;
    }

    // The test comes after the conversion, so a number beyond the range of float, such as 1e39, is
    // turned down as well.
    static bool FiniteNumber(const json& j, float& out) {
        if (!j.is_number())
            return false;
        out = j.get<float>();
        return std::isfinite(out);
    }

    // Besides catching misspelt keys, this establishes that j is an object, so it must run before
    // the readers' contains and index calls.
    bool OnlyKeys(const json& j, const std::string& place, std::initializer_list<std::string_view> known) {
        if (!j.is_object())
            return FailBool(place, "expected an object");
        for (const auto& [key, value] : j.items()) {
            if (std::find(known.begin(), known.end(), key) == known.end())
                return FailBool(place, "unknown key '" + key + "'");
        }
        return true;
    }

    // Calls each with an item and its place, such as "tracks[0]", and stops when it returns false,
    // which relies on each having set the error. A missing key counts as an empty list.
    template <class F>
    bool ReadList(const json& j, const char* key, F&& each) {
        if (!j.contains(key))
            return true;
        if (!j[key].is_array())
            return FailBool("", std::string("\"") + key + "\" must be a list");
        for (size_t i = 0; i < j[key].size(); ++i) {
            if (!each(j[key][i], std::string(key) + "[" + std::to_string(i) + "]"))
                return false;
        }
        return true;
    }

    // A number, or a list of `count` numbers.
    bool Values(const json& j, const std::string& place, size_t count, std::vector<float>& out) {
        out.clear();
        // A bare number passes only for a count of 1, where the one-item list [2] is read the same
        // as 2. With a count of 3 a bare number is an error.
        if (count == 1 && j.is_number()) {
            float v = 0.0f;
            if (!FiniteNumber(j, v))
                return FailBool(place, "must be a finite number");
            out.push_back(v);
            return true;
        }
        if (!j.is_array() || j.size() != count)
            return FailBool(place, count == 1 ? "must be a number"
                                              : "must be a list of " + std::to_string(count) + " numbers");
        for (const json& item : j) {
            float v = 0.0f;
            if (!FiniteNumber(item, v))
                return FailBool(place, "must hold finite numbers");
            out.push_back(v);
        }
        return true;
    }

    bool ReadTrack(const json& j, const std::string& place, float length, ClipTrack& track) {
        if (!OnlyKeys(j, place, {"path", "property", "component", "field", "interpolation", "keys"}))
            return false;
        if (j.contains("path")) {
            if (!j["path"].is_string())
                return FailBool(place, "\"path\" must be a string");
            track.path = j["path"].get<std::string>();
        }
        const std::string property =
            j.contains("property") && j["property"].is_string() ? j["property"].get<std::string>() : "";
        if (property == "localPosition") {
            track.property = ClipProperty::LocalPosition;
        } else if (property == "localEulerAngles") {
            track.property = ClipProperty::LocalEulerAngles;
        } else if (property == "localScale") {
            track.property = ClipProperty::LocalScale;
        } else if (property == "float") {
            track.property = ClipProperty::Float;
        } else {
            return FailBool(place,
                            "\"property\" must be localPosition, localEulerAngles, localScale or float");
        }
        const bool isFloat = track.property == ClipProperty::Float;
        // A float track needs both names and the others neither. The second half is for one stray
        // name: localScale with only a "component" gives false != false in the first test and is
        // caught by the second.
        if (isFloat != (j.contains("component") && j.contains("field")) ||
            (!isFloat && (j.contains("component") || j.contains("field")))) {
            return FailBool(place,
                            "a float track, and only a float track, names a \"component\" and a \"field\"");
        }
        if (isFloat) {
            if (!j["component"].is_string() || !j["field"].is_string())
                return FailBool(place, "\"component\" and \"field\" must be strings");
            track.component = j["component"].get<std::string>();
            track.field = j["field"].get<std::string>();
            // Without a registry the names go unchecked here, and the animator leaves out the
            // tracks it cannot resolve.
            if (registry_) {
                const host::ComponentType* type = registry_->Find(track.component);
                if (!type)
                    return FailBool(place, "no component type '" + track.component + "'");
                if (!type->FindField(track.field))
                    return FailBool(place,
                                    "component '" + track.component + "' has no field '" + track.field + "'");
            }
        }
        Interpolation interpolation = Interpolation::Linear;
        if (j.contains("interpolation")) {
            const json& mode = j["interpolation"];
            if (mode == "linear") {
                interpolation = Interpolation::Linear;
            } else if (mode == "smooth") {
                interpolation = Interpolation::Smooth;
            } else if (mode == "step") {
                interpolation = Interpolation::Step;
            } else {
                return FailBool(place, "\"interpolation\" must be linear, smooth or step");
            }
        }
        if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
            return FailBool(place, "needs a non-empty \"keys\" list");
        const size_t count = isFloat ? 1 : 3;
        std::vector<RawKey> keys;
        for (size_t i = 0; i < j["keys"].size(); ++i) {
            const std::string at = place + ".keys[" + std::to_string(i) + "]";
            const json& k = j["keys"][i];
            RawKey key;
            if (!OnlyKeys(k, at, {"time", "value", "inTangent", "outTangent"}))
                return false;
            if (!k.contains("time") || !FiniteNumber(k["time"], key.time))
                return FailBool(at, "needs a finite \"time\"");
            if (key.time < 0.0f || key.time > length)
                return FailBool(
                    at, "time " + Text(key.time) + " is outside the clip (0 to " + Text(length) + ")");
            // Strictly rising times keep the divisor in BuildCurves above zero; a repeated time
            // would divide by zero there.
            if (!keys.empty() && key.time <= keys.back().time)
                return FailBool(at, "times must increase from key to key");
            // Values has set its own message when it fails, and a second one would lose its more
            // exact place; only a missing value needs one here.
            if (!k.contains("value") || !Values(k["value"], at + ".value", count, key.value))
                return k.contains("value") ? false : FailBool(at, "needs a \"value\"");
            // Tangents are optional on each side, and an absent one leaves its list empty for
            // BuildCurves to fill from the interpolation.
            if (k.contains("inTangent") && !Values(k["inTangent"], at + ".inTangent", count, key.inTangent))
                return false;
            if (k.contains("outTangent") &&
                !Values(k["outTangent"], at + ".outTangent", count, key.outTangent))
                return false;
            keys.push_back(std::move(key));
        }
        track.curves = BuildCurves(keys, count, interpolation);
        return true;
    }

    bool ReadEvent(const json& j, const std::string& place, float length, ClipEvent& event) {
        if (!OnlyKeys(j, place, {"time", "method", "argument"}))
            return false;
        if (!j.contains("time") || !FiniteNumber(j["time"], event.time))
            return FailBool(place, "needs a finite \"time\"");
        if (event.time < 0.0f || event.time > length)
            return FailBool(place,
                            "time " + Text(event.time) + " is outside the clip (0 to " + Text(length) + ")");
        if (!j.contains("method") || !j["method"].is_string() || j["method"].get<std::string>().empty())
            return FailBool(place, "needs a non-empty \"method\" string");
        event.method = j["method"].get<std::string>();
        // The check asks only whether some registered type has the method. At play time a
        // component of the animator's own object must have it, so an event that passes here can
        // still go unanswered.
        if (registry_) {
            const auto types = registry_->All();
            const bool known = std::any_of(types.begin(), types.end(), [&](const host::ComponentType* type) {
                return type->FindMethod(event.method) != nullptr;
            });
            if (!known)
                return FailBool(place, "no registered component has a method '" + event.method + "'");
        }
        if (j.contains("argument"))
            event.argument = host::FieldValueFromJson(j["argument"]);
        return true;
    }

    // Prints through a stream to keep numbers short: 1.5 gives "1.5", where std::to_string would
    // give "1.500000".
    static std::string Text(float value) {
        std::ostringstream out;
        out << value;
        return out.str();
    }

    // One curve per coordinate. Authored tangents win; otherwise linear keys
    // take the slope of each segment, smooth keys the mean of the slopes on
    // either side (flat at the ends), and step keys hold until the next.
    static std::vector<host::AnimationCurve> BuildCurves(const std::vector<RawKey>& keys, size_t count,
                                                         Interpolation interpolation) {
        std::vector<host::AnimationCurve> curves;
        for (size_t c = 0; c < count; ++c) {
            // Slope of the segment from key i to key i + 1, so i must not be the last key. For
            // times 0, 1, 3 and values 0, 2, 4 the slopes are 2 and 1: the middle key gets in 2
            // and out 1 when linear, and 1.5 on both sides when smooth.
            auto slope = [&](size_t i) {
                return (keys[i + 1].value[c] - keys[i].value[c]) / (keys[i + 1].time - keys[i].time);
            };
            std::vector<host::Keyframe> frames;
            for (size_t i = 0; i < keys.size(); ++i) {
                const bool first = i == 0;
                const bool last = i + 1 == keys.size();
                float in = 0.0f;
                float out = 0.0f;
                switch (interpolation) {
                    case Interpolation::Linear:
                        in = first ? 0.0f : slope(i - 1);
                        out = last ? 0.0f : slope(i);
                        break;
                    case Interpolation::Smooth:
                        in = out = first || last ? 0.0f : 0.5f * (slope(i - 1) + slope(i));
                        break;
                    // Infinite tangents mark the sides to hold; the outer sides have no segment
                    // and stay 0. Authored tangents cannot ask for this, as Values takes finite
                    // numbers only.
                    case Interpolation::Step:
                        in = first ? 0.0f : std::numeric_limits<float>::infinity();
                        out = last ? 0.0f : std::numeric_limits<float>::infinity();
                        break;
                }
                // Each side is replaced on its own, so a key with only an "outTangent" keeps its
                // computed in tangent.
                if (!keys[i].inTangent.empty())
                    in = keys[i].inTangent[c];
                if (!keys[i].outTangent.empty())
                    out = keys[i].outTangent[c];
                frames.push_back({keys[i].time, keys[i].value[c], in, out});
            }
            curves.emplace_back(std::move(frames));
        }
        return curves;
    }

    // May be null, and is not owned: it must outlive the reader.
    const host::ComponentRegistry* registry_;
    std::string error_;
};

}  // namespace

std::optional<KeyframeClip> ParseClip(std::string_view text, const std::string& fileName,
                                      host::LoadErrors& errors, const host::ComponentRegistry* registry) {
    std::optional<json> document = host::ParseJson(text, fileName, errors);
    if (!document)
        return std::nullopt;
    ClipReader reader(registry);
    std::optional<KeyframeClip> clip = reader.Read(*document);
    if (!clip)
        errors.Add({fileName, "", "", reader.error()});
    return clip;
}

std::optional<KeyframeClip> LoadClipFile(const std::filesystem::path& path, host::LoadErrors& errors,
                                         const host::ComponentRegistry* registry) {
    std::optional<std::string> text = host::ReadWholeFile(path, errors);
    if (!text)
        return std::nullopt;
    return ParseClip(*text, path.string(), errors, registry);
}

bool ClipLibrary::LoadFolder(const std::filesystem::path& folder, host::LoadErrors& errors,
                             const host::ComponentRegistry* registry) {
    std::optional<std::vector<std::filesystem::path>> files =
        host::ListJsonFiles(folder, host::Listing::WithSubfolders, errors);
    if (!files)
        return false;
    std::map<std::string, std::shared_ptr<const KeyframeClip>, std::less<>> loaded;
    for (const auto& file : *files) {
        std::optional<KeyframeClip> clip = LoadClipFile(file, errors, registry);
        if (!clip)
            return false;
        if (loaded.contains(clip->name)) {
            errors.Add({file.string(), "", "", "a second clip named '" + clip->name + "'"});
            return false;
        }
        std::string name = clip->name;
        loaded.emplace(std::move(name), std::make_shared<const KeyframeClip>(std::move(*clip)));
    }
    for (auto& [name, clip] : loaded)
        clips_[name] = std::move(clip);
    return true;
}

// Replaces a clip of the same name; holders of the old one keep it through their shared pointers.
// The name is copied out before the clip is moved from.
void ClipLibrary::Add(KeyframeClip clip) {
    std::string name = clip.name;
    clips_[std::move(name)] = std::make_shared<const KeyframeClip>(std::move(clip));
}

std::shared_ptr<const KeyframeClip> ClipLibrary::Find(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

// The untyped lookup by asset kind. Other kinds give null, so a result is known to point to a
// KeyframeClip. Const is cast away because a shared pointer to plain void cannot take a const
// object; the clip must still not be changed through it, and the field codec casts back to a const
// clip.
std::shared_ptr<void> ClipLibrary::Find(std::string_view kind, std::string_view name) const {
    if (kind != kAssetKind)
        return nullptr;
    return std::const_pointer_cast<KeyframeClip>(Find(name));
}

}  // namespace annelid
