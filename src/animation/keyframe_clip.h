#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/curve.h"
#include "host/core/field_codec.h"
#include "host/core/field_value.h"
#include "host/core/load_error.h"

namespace host {
class ComponentRegistry;
}

namespace annelid {

// What a track animates on the object at its path.
enum class ClipProperty { LocalPosition, LocalEulerAngles, LocalScale, Float };

// One animated value: a transform property (three curves, x y z) or a float
// field of a component (one curve).
struct ClipTrack {
    std::string path;  // child names below the animated object joined by '/'; "" is the object itself
    ClipProperty property = ClipProperty::LocalPosition;
    std::string component;  // Float: the registered component type
    std::string field;      // Float: its authored field
    std::vector<host::AnimationCurve> curves;
};

// A named method called on the animated object's components at `time`.
struct ClipEvent {
    float time = 0.0f;
    std::string method;
    host::FieldValue argument;  // null for methods without one
};

// An authored keyframe clip (content/animations/*.json, format in
// docs/animations.md). Immutable once loaded; players share it.
struct KeyframeClip {
    std::string name;
    float length = 0.0f;
    bool loop = false;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;  // in time order
};

// Checks the whole text before building anything; on failure `errors` names
// the file and the place. With a registry, float tracks must name a
// registered component and field, and events a method some registered type has.
std::optional<KeyframeClip> ParseClip(std::string_view text, const std::string& fileName,
                                      host::LoadErrors& errors,
                                      const host::ComponentRegistry* registry = nullptr);
std::optional<KeyframeClip> LoadClipFile(const std::filesystem::path& path, host::LoadErrors& errors,
                                         const host::ComponentRegistry* registry = nullptr);

// The clips of a folder by name, offered to authored fields as assets of kind "clip".
class ClipLibrary final : public host::IAssetResolver {
public:
    static constexpr std::string_view kAssetKind = "clip";

    // Every *.json below `folder`; all or nothing.
    bool LoadFolder(const std::filesystem::path& folder, host::LoadErrors& errors,
                    const host::ComponentRegistry* registry = nullptr);
    void Add(KeyframeClip clip);
    std::shared_ptr<const KeyframeClip> Find(std::string_view name) const;
    size_t Count() const { return clips_.size(); }

    std::shared_ptr<void> Find(std::string_view kind, std::string_view name) const override;

private:
    std::map<std::string, std::shared_ptr<const KeyframeClip>, std::less<>> clips_;
};

}  // namespace annelid
