/*
 * Keeps floats and colours in two separate lists, so one name can hold a float and a colour at
 * once. The setters and Merge share one linear search that overwrites a key in place or appends
 * it, which keeps every name unique within its list.
 */
#include "host/render/shader_properties.h"

namespace host {
namespace {

template <class V>
void Set(std::vector<std::pair<std::string, V>>& list, std::string_view name, V value) {
    for (auto& [key, stored] : list) {
        if (key == name) {
            stored = value;
            return;
        }
    }
    // Appended keys keep the order of their first setting, and the defaulted operator== compares
    // the lists in that order.
    list.emplace_back(std::string(name), value);
}

template <class V>
std::optional<V> Find(const std::vector<std::pair<std::string, V>>& list, std::string_view name) {
    for (const auto& [key, stored] : list) {
        if (key == name)
            return stored;
    }
    return std::nullopt;
}

}  // namespace

void ShaderProperties::SetFloat(std::string_view name, float value) {
    Set(floats_, name, value);
}

void ShaderProperties::SetColor(std::string_view name, Color value) {
    Set(colors_, name, value);
}

std::optional<float> ShaderProperties::FindFloat(std::string_view name) const {
    return Find(floats_, name);
}

std::optional<Color> ShaderProperties::FindColor(std::string_view name) const {
    return Find(colors_, name);
}

// If `other` is this object, every key is found and nothing is appended, so the loops' iterators
// stay valid.
void ShaderProperties::Merge(const ShaderProperties& other) {
    for (const auto& [key, value] : other.floats_)
        Set(floats_, key, value);
    for (const auto& [key, value] : other.colors_)
        Set(colors_, key, value);
}

void ShaderProperties::Clear() {
    floats_.clear();
    colors_.clear();
}

}  // namespace host
