/*
 * Turns a preferences table into line-based text and back. FormatPrefs escapes the characters that
 * have a meaning in the format, which lets ParsePrefs cut the text at newlines and ParseLine split
 * each entry at its first '=' before anything is unescaped. Parsing is all or nothing: the first
 * bad line ends it with an error and no table. The parser is a little more lenient than the
 * writer, taking lowercase hex digits and CRLF line ends too.
 */
#include "host/platform/prefs_text.h"

#include <charconv>

namespace host {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool IsControl(unsigned char byte) {
    return byte < 0x20 || byte == 0x7f;
}

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    out += text;
    out += '"';
    return out;
}

// Works byte by byte: "a=b" becomes "a\x3Db", since '=' is 0x3D and its two halves, 3 and 13,
// index '3' and 'D' in kHex. Bytes from 0x80 up pass unchanged, which keeps UTF-8 text readable;
// the unsigned cast keeps those bytes from turning into negative indexes.
void AppendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '=' || c == '#' || IsControl(byte)) {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// Reverses AppendEscaped; the result is never longer than the input, so one reserve is enough. A
// lone backslash at the end, a cut-off "\x4" or an unknown escape gives nothing rather than a
// guess.
std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '\\') {
            out += '\\';
            i += 1;
            continue;
        }
        // The last digit sits at i + 3, so that index must exist before it is read. For "\x3D" the
        // byte is 3 * 16 + 13 = 61, which is '='.
        if (i + 3 < text.size() && text[i + 1] == 'x' && HexDigit(text[i + 2]) >= 0 &&
            HexDigit(text[i + 3]) >= 0) {
            out += static_cast<char>(HexDigit(text[i + 2]) * 16 + HexDigit(text[i + 3]));
            i += 3;
            continue;
        }
        return std::nullopt;
    }
    return out;
}

// One line's entry, or the reason it is not one.
struct ParsedLine {
    std::string key;
    PrefValue value;
};

std::optional<ParsedLine> ParseLine(std::string_view line, std::string* reason) {
    for (const char c : line) {
        if (IsControl(static_cast<unsigned char>(c))) {
            *reason = "unexpected control character (not a preferences file?)";
            return std::nullopt;
        }
    }
    // The first '=' ends the key because one inside a key is escaped, and the colon is sought only
    // after it, so a key may hold a plain ':'. In "volume=int:-12" the '=' is at 6 and the colon
    // at 10, giving a type of 10 - 6 - 1 = 3 characters.
    const size_t equals = line.find('=');
    const size_t colon = equals == std::string_view::npos ? equals : line.find(':', equals);
    if (colon == std::string_view::npos) {
        *reason = "expected key=int:NUMBER or key=string:TEXT";
        return std::nullopt;
    }
    auto key = Unescape(line.substr(0, equals));
    if (!key) {
        *reason = "bad escape in the key";
        return std::nullopt;
    }
    const std::string_view type = line.substr(equals + 1, colon - equals - 1);
    const std::string_view text = line.substr(colon + 1);
    if (type == "int") {
        int number = 0;
        const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), number);
        // from_chars stops at the first character it cannot use, so "12x" is caught by the end
        // check, while 2147483648 is caught as out of range. It takes no leading space or '+'
        // either.
        if (text.empty() || failure != std::errc() || end != text.data() + text.size()) {
            *reason = Quoted(text) + " is not a 32-bit integer";
            return std::nullopt;
        }
        return ParsedLine{std::move(*key), number};
    }
    if (type == "string") {
        auto value = Unescape(text);
        if (!value) {
            *reason = "bad escape in the string";
            return std::nullopt;
        }
        return ParsedLine{std::move(*key), std::move(*value)};
    }
    *reason = "unknown type " + Quoted(type) + " (expected int or string)";
    return std::nullopt;
}

}  // namespace

std::string FormatPrefs(const PrefTable& values) {
    std::string out = "# annelid preferences\n";
    for (const auto& [key, value] : values) {
        AppendEscaped(out, key);
        if (const int* number = std::get_if<int>(&value)) {
            out += "=int:";
            out += std::to_string(*number);
        } else {
            out += "=string:";
            AppendEscaped(out, std::get<std::string>(value));
        }
        out += '\n';
    }
    return out;
}

std::optional<PrefTable> ParsePrefs(std::string_view text, std::string_view fileName, std::string* error) {
    PrefTable values;
    int lineNumber = 0;
    // Captures lineNumber by reference, so the message carries the line being read when it is
    // called, counting from 1 and including comments and blank lines.
    const auto fail = [&](std::string_view reason) {
        if (error) {
            *error = std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + std::string(reason);
        }
        return std::nullopt;
    };
    size_t start = 0;
    while (start < text.size()) {
        ++lineNumber;
        const size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            return fail("the last line has no line end (the file was cut short?)");
        }
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // The '\r' of a CRLF line end must go before ParseLine, which refuses control characters.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        std::string reason;
        auto entry = ParseLine(line, &reason);
        if (!entry) {
            return fail(reason);
        }
        // Keys are compared after unescaping, so "A" and "\x41" count as the same key. Without
        // this check emplace would silently keep the first value.
        if (values.contains(entry->key)) {
            return fail("the key " + Quoted(entry->key) + " appears twice");
        }
        values.emplace(std::move(entry->key), std::move(entry->value));
    }
    return values;
}

}  // namespace host
