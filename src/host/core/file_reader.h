#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/core/load_error.h"

namespace host {

// The default bound on a file the game reads whole: far above any of its files
// (the largest level is a few megabytes) and far below what would hurt to hold.
inline constexpr std::uintmax_t kMaxReadBytes = std::uintmax_t{16} << 20;

// Why `path` must not be read, found before it is opened: it is missing, it is
// not a regular file (a FIFO or a device would keep the reader waiting), or it
// holds more than `maxBytes`. Empty when it may be read.
std::string ReasonNotToRead(const std::filesystem::path& path, std::uintmax_t maxBytes);

// The whole file, or nothing and one error in `errors` saying why not.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, LoadErrors& errors,
                                         std::uintmax_t maxBytes = kMaxReadBytes);

enum class Listing { FolderOnly, WithSubfolders };

// The regular *.json files of `folder`, sorted by path; nothing and one error
// in `errors` when it is not a folder or cannot be listed.
std::optional<std::vector<std::filesystem::path>> ListJsonFiles(const std::filesystem::path& folder,
                                                                Listing listing, LoadErrors& errors);

}  // namespace host
