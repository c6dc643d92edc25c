#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/platform/prefs.h"

namespace host {

// The preferences file: UTF-8 text, one entry per line, sorted by key:
//
//     key=int:-12
//     key=string:text
//
// Lines starting with '#' and empty lines are ignored. In keys and strings a
// backslash is written "\\", and '=', '#', control characters and DEL as
// "\xHH" (two hex digits), so every entry stays on one line and no key reads
// as a comment. Every line, the last one included, ends with a newline, so a
// file cut short is caught.
std::string FormatPrefs(const PrefTable& values);

// The entries, or nothing with `error` naming the file and line at fault.
std::optional<PrefTable> ParsePrefs(std::string_view text, std::string_view fileName, std::string* error);

}  // namespace host
