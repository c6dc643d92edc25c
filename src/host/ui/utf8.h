#pragma once

#include <cstddef>
#include <string_view>

namespace host {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code point that starts at `pos`, moving `pos` past it. A malformed or
// cut-off sequence, an overlong form or a surrogate yields U+FFFD and moves
// past one byte, so broken text still draws and never reads out of bounds.
char32_t DecodeUtf8(std::string_view text, size_t& pos);

}  // namespace host
