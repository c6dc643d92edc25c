#include "meshes/json_fields.h"

#include <algorithm>
#include <cmath>

namespace annelid {

namespace {

// Returns 0 to 15, or -1 for a character that is no hex digit; 'b' gives 1 + 10 = 11.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Does not look at the first character, so the caller checks for '#'. For "#ff8000" the pairs are
// ff, 80 and 00, giving 1, 128 / 255 (about 0.5) and 0, and alpha keeps its starting 1; nine
// characters add a fourth pair that replaces it.
std::optional<host::Color> HexColor(std::string_view text) {
    if (text.size() != 7 && text.size() != 9)
        return std::nullopt;
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int hi = HexDigit(text[1 + i * 2]), lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return host::Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

std::string Path(std::string_view parent, std::string_view key) {
    return parent.empty() ? std::string(key) : std::string(parent) + "." + std::string(key);
}

std::string Path(std::string_view parent, size_t index) {
    return std::string(parent) + "[" + std::to_string(index) + "]";
}

void JsonFields::Fail(std::string_view where, std::string_view what) {
    if (!error_.empty())
        return;
    error_ = (where.empty() ? std::string() : std::string(where) + ": ") + std::string(what);
}

bool JsonFields::Keys(const nlohmann::json& object, std::string_view where,
                      std::span<const std::string_view> allowed) {
    if (!object.is_object()) {
        Fail(where, "expected an object");
        return false;
    }
    // Looks for surplus keys alone: an empty object passes, and a missing key is for Require to
    // report.
    for (const auto& [key, value] : object.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            Fail(where, "unknown key '" + key + "'");
            return false;
        }
    }
    return true;
}

// Tests presence alone: a key holding null counts as present and is left to the getter that reads
// it.
bool JsonFields::Require(const nlohmann::json& object, std::string_view where, std::string_view key) {
    if (object.is_object() && object.contains(key))
        return true;
    Fail(where, "missing '" + std::string(key) + "'");
    return false;
}

float JsonFields::Number(const nlohmann::json& value, std::string_view where) {
    if (!value.is_number()) {
        Fail(where, "expected a number");
        return 0.0f;
    }
    const double d = value.get<double>();
    // Checked as a double before narrowing, so the cast to float gets a finite value; 1e6 itself,
    // of either sign, is accepted.
    if (!std::isfinite(d) || std::abs(d) > 1e6) {
        Fail(where, "number out of range");
        return 0.0f;
    }
    return static_cast<float>(d);
}

float JsonFields::Positive(const nlohmann::json& value, std::string_view where, bool allowZero) {
    const float f = Number(value, where);
    if (Ok() && (f < 0.0f || (!allowZero && f == 0.0f))) {
        Fail(where, allowZero ? "must not be negative" : "must be greater than zero");
        // The fallback meets the same bound that was broken: 0 where zero is allowed, 1 where it
        // is not.
        return allowZero ? 0.0f : 1.0f;
    }
    return f;
}

int JsonFields::Integer(const nlohmann::json& value, std::string_view where, int low, int high) {
    // The type test must come first, because get throws on a string or an object. Both bounds are
    // accepted, and 3.0 is refused, since the parser stores it as a floating-point number.
    if (!value.is_number_integer() || value.get<long long>() < low || value.get<long long>() > high) {
        Fail(where, "expected a whole number from " + std::to_string(low) + " to " + std::to_string(high));
        return low;
    }
    return static_cast<int>(value.get<long long>());
}

bool JsonFields::Bool(const nlohmann::json& value, std::string_view where) {
    if (!value.is_boolean()) {
        Fail(where, "expected true or false");
        return false;
    }
    return value.get<bool>();
}

std::string JsonFields::Text(const nlohmann::json& value, std::string_view where) {
    if (!value.is_string() || value.get<std::string>().empty()) {
        Fail(where, "expected a non-empty string");
        return {};
    }
    return value.get<std::string>();
}

std::vector<std::string> JsonFields::Texts(const nlohmann::json& value, std::string_view where) {
    std::vector<std::string> out;
    if (!value.is_array()) {
        Fail(where, "expected a list of names");
        return out;
    }
    // A bad entry still adds an empty string, so later names keep their index.
    for (size_t i = 0; i < value.size(); ++i)
        out.push_back(Text(value[i], Path(where, i)));
    return out;
}

host::Vec3 JsonFields::Vec3(const nlohmann::json& value, std::string_view where) {
    if (!value.is_array() || value.size() != 3) {
        Fail(where, "expected [x, y, z]");
        return host::Vec3(0.0f);
    }
    // Braces evaluate their elements from left to right, so with several bad components the first
    // is the one reported.
    return {Number(value[0], Path(where, 0)), Number(value[1], Path(where, 1)),
            Number(value[2], Path(where, 2))};
}

host::Vec2 JsonFields::Vec2(const nlohmann::json& value, std::string_view where) {
    if (!value.is_array() || value.size() != 2) {
        Fail(where, "expected [x, z]");
        return host::Vec2(0.0f);
    }
    return {Number(value[0], Path(where, 0)), Number(value[1], Path(where, 1))};
}

host::Vec3 JsonFields::Scale(const nlohmann::json& value, std::string_view where) {
    if (value.is_number()) {
        const float s = Number(value, where);
        return host::Vec3(s);
    }
    return Vec3(value, where);
}

host::Color JsonFields::Color(const nlohmann::json& value, std::string_view where, const Palette& palette) {
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        // The palette is asked first, so an entry whose name starts with '#' would win over the
        // hex reading.
        if (auto it = palette.find(text); it != palette.end())
            return it->second;
        if (!text.empty() && text[0] == '#') {
            if (auto c = HexColor(text))
                return *c;
            Fail(where, "'" + text + "' is not a colour (#rrggbb or #rrggbbaa)");
            return {};
        }
        Fail(where, "no colour named '" + text + "'");
        return {};
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        // Alpha starts at 1, so a list of three gives an opaque colour.
        float c[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < value.size(); ++i) {
            c[i] = Number(value[i], Path(where, i));
            if (Ok() && (c[i] < 0.0f || c[i] > 1.0f)) {
                Fail(Path(where, i), "colour channels go from 0 to 1");
                return {};
            }
        }
        return {c[0], c[1], c[2], c[3]};
    }
    Fail(where, "expected a colour");
    return {};
}

}  // namespace annelid
