#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/load_error.h"
#include "host/core/math.h"

namespace annelid {

// Named colours a content file may use instead of writing them out.
using Palette = std::map<std::string, host::Color, std::less<>>;

// Reads the values of one content file and keeps the first error, naming the
// file and the place in it ("looks.json: looks.head.mesh: ..."). Every getter
// returns a harmless value after an error, so a loader can read on and check once.
class JsonFields {
public:
    explicit JsonFields(std::string file) : file_(std::move(file)) {}

    bool Ok() const { return error_.empty(); }
    host::LoadError Error() const { return {file_, "", "", error_}; }
    void Fail(std::string_view where, std::string_view what);

    // Fails unless `object` is an object whose keys are all in `allowed`.
    bool Keys(const nlohmann::json& object, std::string_view where,
              std::span<const std::string_view> allowed);
    bool Keys(const nlohmann::json& object, std::string_view where,
              std::initializer_list<std::string_view> allowed) {
        return Keys(object, where, std::span<const std::string_view>(allowed.begin(), allowed.size()));
    }
    // Fails when a required key is missing.
    bool Require(const nlohmann::json& object, std::string_view where, std::string_view key);

    float Number(const nlohmann::json& value, std::string_view where);
    // A number that must be greater than zero (or at least zero with `allowZero`).
    float Positive(const nlohmann::json& value, std::string_view where, bool allowZero = false);
    int Integer(const nlohmann::json& value, std::string_view where, int low, int high);
    bool Bool(const nlohmann::json& value, std::string_view where);
    std::string Text(const nlohmann::json& value, std::string_view where);
    std::vector<std::string> Texts(const nlohmann::json& value, std::string_view where);
    host::Vec3 Vec3(const nlohmann::json& value, std::string_view where);
    host::Vec2 Vec2(const nlohmann::json& value, std::string_view where);
    // A number n means (n, n, n).
    host::Vec3 Scale(const nlohmann::json& value, std::string_view where);
    // "#rrggbb", "#rrggbbaa", [r, g, b] or [r, g, b, a] in 0..1, or a palette name.
    host::Color Color(const nlohmann::json& value, std::string_view where, const Palette& palette = {});

private:
    std::string file_;
    std::string error_;
};

// "a.b" or "a[2]" for the place of a nested value in error messages.
std::string Path(std::string_view parent, std::string_view key);
std::string Path(std::string_view parent, size_t index);

}  // namespace annelid
