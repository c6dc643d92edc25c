#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "audio/audio_entry.h"
#include "host/audio/sound_bank.h"
#include "host/core/load_error.h"

namespace annelid {

// The game's sounds, read from the sound files of a folder (content/sounds):
// the clips' recipes, rendered into the bank, and the authored entries that
// play them. A file or an entry with a problem is reported and left out; the
// rest load.
class SoundLibrary {
public:
    static constexpr const char* kFormat = "annelid-sound/1";

    // Reads every .json file of `folder`; errors name the file, the clip or
    // entry and the field. Rendering is left to StartRendering.
    void LoadFolder(const std::filesystem::path& folder, host::LoadErrors& errors);
    // Reads one file's text (the folder loader's step, and the tests').
    void LoadText(const std::string& text, const std::string& file, host::LoadErrors& errors);

    // The entry of that name; none for an unknown or empty name.
    const AudioEntry* Entry(const std::string& name) const;
    const std::map<std::string, AudioEntry>& Entries() const { return entries_; }

    host::SoundBank& bank() { return bank_; }
    const host::SoundBank& bank() const { return bank_; }

private:
    static std::optional<nlohmann::json> ReadDocument(const std::string& text, const std::string& file,
                                                      host::LoadErrors& errors);
    void LoadDocuments(const std::vector<std::pair<std::string, nlohmann::json>>& documents,
                       host::LoadErrors& errors);
    void ReadEntries(const nlohmann::json& entries, const std::string& file, host::LoadErrors& errors);

    host::SoundBank bank_;
    std::map<std::string, AudioEntry> entries_;
};

}  // namespace annelid
