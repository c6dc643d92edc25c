#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Text rules shared by the reader and the writer (internal to host_nrbf).
namespace host::nrbf::detail {

// Offset of the first byte that breaks UTF-8 (overlong forms, surrogates, values past U+10FFFF,
// cut-off sequences, stray continuation bytes), or nullopt when `text` is well formed.
std::optional<std::size_t> FindInvalidUtf8(std::string_view text);

// Bytes in the UTF-8 sequence a Char value starts with `lead` (1 to 3), or 0 when no Char starts so.
int CharSequenceLength(std::uint8_t lead);
// One UTF-16 unit from its UTF-8 bytes; nullopt when malformed or a surrogate.
std::optional<char16_t> DecodeChar(std::string_view bytes);
// Nullopt for a surrogate, which has no UTF-8 form of its own.
std::optional<std::string> EncodeChar(char16_t unit);

// Invariant decimal text: optional '-', digits, optionally '.' and more digits; at most 28 digits after
// the point, a digit string no larger than the 96-bit decimal mantissa, and 64 characters in all.
bool IsDecimalText(std::string_view text);

inline constexpr std::uint64_t kMaxDateTimeTicks = 3155378975999999999ULL;  // 9999-12-31 23:59:59.9999999

}  // namespace host::nrbf::detail
