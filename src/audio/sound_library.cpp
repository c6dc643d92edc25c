#include "audio/sound_library.h"

#include <cmath>

#include "host/core/json_reader.h"

namespace annelid {

namespace {

using nlohmann::json;

bool ReadRange(const json& entry, const char* key, RangedFloat& out, float max, const std::string& file,
               const std::string& name, host::LoadErrors& errors) {
    auto it = entry.find(key);
    if (it == entry.end())
        return true;
    float low = 0.0f;
    float high = 0.0f;
    if (it->is_number()) {
        low = high = it->get<float>();
    } else if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
        low = (*it)[0].get<float>();
        high = (*it)[1].get<float>();
    } else {
        errors.Add(host::LoadError{file, name, key, "expected a number or [min, max]"});
        return false;
    }
    if (!(low >= 0.0f && high >= low && high <= max)) {
        errors.Add(host::LoadError{file, name, key,
                                   "expected 0 <= min <= max <= " + std::to_string(static_cast<int>(max))});
        return false;
    }
    out = {low, high};
    return true;
}

std::optional<host::AudioBus> BusNamed(const std::string& name) {
    if (name == "map")
        return host::AudioBus::Map;
    if (name == "level")
        return host::AudioBus::Level;
    if (name == "interface")
        return host::AudioBus::Interface;
    return std::nullopt;
}

}  // namespace

std::optional<json> SoundLibrary::ReadDocument(const std::string& text, const std::string& file,
                                               host::LoadErrors& errors) {
    auto document = host::ParseJson(text, file, errors);
    if (!document)
        return std::nullopt;
    if (!document->is_object() || document->value("format", "") != kFormat) {
        errors.Add(host::LoadError{file, "", "format", std::string("expected \"") + kFormat + "\""});
        return std::nullopt;
    }
    for (const auto& [key, value] : document->items()) {
        if (key != "format" && key != "clips" && key != "entries" && key != "notes")
            errors.Add(host::LoadError{file, "", key, "unknown field"});
    }
    return document;
}

void SoundLibrary::LoadDocuments(const std::vector<std::pair<std::string, json>>& documents,
                                 host::LoadErrors& errors) {
    // Every clip first, so an entry may play clips of any file.
    for (const auto& [file, document] : documents) {
        if (auto clips = document.find("clips"); clips != document.end())
            bank_.AddRecipes(*clips, file, errors);
    }
    for (const auto& [file, document] : documents) {
        if (auto entries = document.find("entries"); entries != document.end())
            ReadEntries(*entries, file, errors);
    }
}

void SoundLibrary::LoadFolder(const std::filesystem::path& folder, host::LoadErrors& errors) {
    auto files = host::ListJsonFiles(folder, host::Listing::WithSubfolders, errors);
    if (!files)
        return;
    std::vector<std::pair<std::string, json>> documents;
    for (const auto& path : *files) {
        auto text = host::ReadWholeFile(path, errors);
        if (!text)
            continue;
        if (auto document = ReadDocument(*text, path.string(), errors))
            documents.emplace_back(path.string(), std::move(*document));
    }
    LoadDocuments(documents, errors);
}

void SoundLibrary::LoadText(const std::string& text, const std::string& file, host::LoadErrors& errors) {
    if (auto document = ReadDocument(text, file, errors))
        LoadDocuments({{file, std::move(*document)}}, errors);
}

void SoundLibrary::ReadEntries(const json& entries, const std::string& file, host::LoadErrors& errors) {
    if (!entries.is_object()) {
        errors.Add(host::LoadError{file, "", "entries", "expected an object of named entries"});
        return;
    }
    for (const auto& [name, text] : entries.items()) {
        const size_t before = errors.Count();
        if (!text.is_object()) {
            errors.Add(host::LoadError{file, name, "", "expected an object"});
            continue;
        }
        if (entries_.contains(name)) {
            errors.Add(host::LoadError{file, name, "", "an entry of this name is already defined"});
            continue;
        }
        AudioEntry entry;
        entry.name = name;
        for (const auto& [key, value] : text.items()) {
            if (key != "clips" && key != "volume" && key != "pitch" && key != "group" && key != "loop" &&
                key != "notes")
                errors.Add(host::LoadError{file, name, key, "unknown field"});
        }
        auto clips = text.find("clips");
        if (clips == text.end() || !clips->is_array()) {
            errors.Add(host::LoadError{file, name, "clips", "expected a list of clip names"});
        } else {
            for (size_t i = 0; i < clips->size(); ++i) {
                const json& clip = (*clips)[i];
                host::ClipHandle handle = clip.is_string() ? bank_.Find(clip.get<std::string>()) : nullptr;
                if (!handle)
                    errors.Add(host::LoadError{file, name, "clips[" + std::to_string(i) + "]",
                                               "no clip of this name"});
                else
                    entry.clips.push_back(std::move(handle));
            }
        }
        ReadRange(text, "volume", entry.volume, 1.0f, file, name, errors);
        ReadRange(text, "pitch", entry.pitch, 4.0f, file, name, errors);
        if (auto group = text.find("group"); group != text.end()) {
            auto bus = group->is_string() ? BusNamed(group->get<std::string>()) : std::nullopt;
            if (!bus)
                errors.Add(
                    host::LoadError{file, name, "group", "expected \"map\", \"level\" or \"interface\""});
            else
                entry.group = *bus;
        }
        if (auto loop = text.find("loop"); loop != text.end()) {
            if (!loop->is_boolean())
                errors.Add(host::LoadError{file, name, "loop", "expected true or false"});
            else
                entry.loop = loop->get<bool>();
        }
        if (errors.Count() == before)
            entries_.emplace(name, std::move(entry));
    }
}

const AudioEntry* SoundLibrary::Entry(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace annelid
