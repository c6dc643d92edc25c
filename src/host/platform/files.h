#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "host/core/file_reader.h"

namespace host {

// The files of one data folder (save, achievements, preferences). Callers
// give plain file names only, so nothing read from outside can steer a write
// to another place.
class Files {
public:
    // Makes the folder if it is missing; RootError() says why when that fails.
    explicit Files(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }
    const std::string& RootError() const { return rootError_; }

    // A plain name: not empty, not "." or "..", no path separators, drive
    // colons or control characters.
    static bool IsValidName(std::string_view name);

    // True for an existing regular file.
    bool Exists(std::string_view name) const;
    // The whole file. One that is not a regular file, or that holds more than
    // `maxBytes`, is refused before it is opened, so nothing of it is held.
    std::optional<std::string> ReadAll(std::string_view name, std::string* error,
                                       std::uintmax_t maxBytes = kMaxReadBytes) const;
    // Replaces the file as a whole or not at all: the bytes go to a temporary
    // file in the same folder, are flushed to disk, and are renamed over it.
    bool WriteAtomic(std::string_view name, std::string_view bytes, std::string* error) const;
    // Writes the bytes from offset 0 and leaves whatever lies past them, as
    // older writers of these files did.
    bool WriteNoTruncate(std::string_view name, std::string_view bytes, std::string* error) const;
    // Renames the file to "<name>.damaged-<UTC time>" (with "-2", "-3", ...
    // when that is taken; an existing file is never replaced). Returns the new name.
    std::optional<std::string> MoveAside(std::string_view name, std::string* error) const;
    std::optional<std::string> MoveAside(std::string_view name, std::chrono::system_clock::time_point now,
                                         std::string* error) const;

private:
    std::optional<std::filesystem::path> Resolve(std::string_view name, std::string* error) const;
    void SyncFolder() const;

    std::filesystem::path root_;
    std::string rootError_;
};

}  // namespace host
