/*
 * Checks and converts text at byte level: UTF-8 validation, single UTF-16 units to and from UTF-8,
 * and decimal strings. FindInvalidUtf8 is the base that DecodeChar relies on, so its own decoding
 * loop needs no further checks. The functions keep no state and report bad input through their
 * return values.
 */
#include "host/nrbf/encoding.h"

namespace host::nrbf::detail {
namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

std::optional<std::size_t> FindInvalidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t code = 0;
        std::uint32_t minimum = 0;
        // C0 and C1 are excluded because they could only start overlong forms of values below
        // 0x80. Likewise, leads above F4 would pass U+10FFFF.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
            minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
            minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
            minimum = 0x10000;
        } else {
            return i;
        }
        // Checked before the loop, which would otherwise read past the end of a cut-off sequence.
        if (text.size() - i < length) {
            return i;
        }
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if (!IsContinuation(next)) {
                return i;
            }
            // Each continuation byte adds six bits: E2 82 AC goes 0x02, 0x82, 0x20AC.
            code = (code << 6) | (next & 0x3F);
        }
        // The lead byte alone can't rule these out: E0 80 80 decodes to 0, below its minimum
        // 0x800; ED A0 80 gives the surrogate 0xD800; F4 90 80 80 gives 0x110000.
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return i;
        }
        i += length;
    }
    return std::nullopt;
}

int CharSequenceLength(std::uint8_t lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    // Four-byte leads end here too, since their characters need two UTF-16 units.
    return 0;
}

std::optional<char16_t> DecodeChar(std::string_view bytes) {
    // The empty test must come first because the next one reads bytes[0]. The length has to match
    // exactly, so trailing bytes are refused as well.
    if (bytes.empty() ||
        static_cast<std::size_t>(CharSequenceLength(static_cast<std::uint8_t>(bytes[0]))) != bytes.size() ||
        FindInvalidUtf8(bytes).has_value()) {
        return std::nullopt;
    }
    auto lead = static_cast<unsigned char>(bytes[0]);
    std::uint32_t code = bytes.size() == 1 ? lead : bytes.size() == 2 ? (lead & 0x1F) : (lead & 0x0F);
    for (std::size_t k = 1; k < bytes.size(); ++k) {
        code = (code << 6) | (static_cast<unsigned char>(bytes[k]) & 0x3F);
    }
    return static_cast<char16_t>(code);
}

std::optional<std::string> EncodeChar(char16_t unit) {
    std::uint32_t code = unit;
    if (code >= 0xD800 && code <= 0xDFFF) {
        return std::nullopt;
    }
    std::string out;
    // The ranges pick the shortest form, which FindInvalidUtf8 requires: 0x20AC takes three bytes,
    // E2 82 AC.
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

bool IsDecimalText(std::string_view text) {
    static constexpr std::string_view kMaxMantissa = "79228162514264337593543950335";
    if (text.size() > 64) {
        return false;
    }
    if (!text.empty() && text.front() == '-') {
        text.remove_prefix(1);
    }
    std::size_t point = text.find('.');
    std::string_view whole = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    // Refuses "", "-", ".5" and "5.". A second point stays in the fraction and fails the digit
    // test below.
    if (whole.empty() || (point != std::string_view::npos && fraction.empty()) || fraction.size() > 28) {
        return false;
    }
    std::string digits;
    for (std::string_view part : {whole, fraction}) {
        for (char c : part) {
            if (c < '0' || c > '9') {
                return false;
            }
            // Leading zeros are dropped across both parts so that only significant digits count:
            // "0.05" leaves "5", "1.50" leaves "150", and zero leaves nothing, which passes.
            if (!(digits.empty() && c == '0')) {
                digits += c;
            }
        }
    }
    // Between digit strings of equal length, text order is numeric order, so no wide integer is
    // needed.
    return digits.size() < kMaxMantissa.size() ||
           (digits.size() == kMaxMantissa.size() && digits <= kMaxMantissa);
}

}  // namespace host::nrbf::detail
