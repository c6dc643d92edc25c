#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/core/load_error.h"

namespace host {

// Where a font of the fallback chain may be installed, and which Debian
// package puts it there: the game looks for the files by path (no fontconfig),
// so a missing font is named along with the package that brings it.
struct FontSource {
    std::string name;
    std::string package;
    std::vector<std::filesystem::path> candidates;
    int faceIndex = 0;  // the face inside a collection (.ttc)
};

struct FontFile {
    std::string name;
    std::filesystem::path path;
    int faceIndex = 0;
};

// The chain the game draws with: DejaVu Sans for Latin, Cyrillic and Greek,
// then WenQuanYi Micro Hei for Chinese, Japanese kana and Korean.
std::vector<FontSource> DefaultFontSources();

// The first existing candidate of each source, in order; nothing (and one
// error per absent font, naming it, the paths tried and its package) when any is missing.
std::optional<std::vector<FontFile>> LocateFonts(std::span<const FontSource> sources, LoadErrors& errors);

}  // namespace host
