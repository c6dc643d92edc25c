#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "host/core/file_reader.h"
#include "host/core/load_error.h"

namespace host {

// Bounds on one JSON document, far above any authored file and far below what
// would exhaust memory: a hostile file is refused long before it is built.
struct JsonLimits {
    std::size_t maxBytes = kMaxReadBytes;
    std::size_t maxDepth = 64;                     // arrays and objects inside one another
    std::size_t maxValues = std::size_t{1} << 21;  // values of every kind, containers included
};

// The one way the game reads a JSON text. Besides the syntax it refuses a key
// given twice in one object (the parser would keep the last silently), and a
// text beyond `limits`. On failure it adds one error in `file` that says where
// ("line 3, column 14: ...") and returns nothing.
std::optional<nlohmann::json> ParseJson(std::string_view text, const std::string& file, LoadErrors& errors,
                                        const JsonLimits& limits = {});

// ReadWholeFile, then ParseJson.
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& path, LoadErrors& errors,
                                           const JsonLimits& limits = {});

}  // namespace host
