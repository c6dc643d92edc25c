#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/core/math.h"

namespace host {

// Named float and colour values for shaders, as materials, property blocks and
// the global table hold them. Few keys each, so a flat list beats a map.
class ShaderProperties {
public:
    void SetFloat(std::string_view name, float value);
    void SetColor(std::string_view name, Color value);
    std::optional<float> FindFloat(std::string_view name) const;
    std::optional<Color> FindColor(std::string_view name) const;

    // Every key of `other` takes its value there; keys it lacks keep theirs.
    void Merge(const ShaderProperties& other);
    void Clear();
    bool Empty() const { return floats_.empty() && colors_.empty(); }

    const std::vector<std::pair<std::string, float>>& Floats() const { return floats_; }
    const std::vector<std::pair<std::string, Color>>& Colors() const { return colors_; }

    bool operator==(const ShaderProperties&) const = default;

private:
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, Color>> colors_;
};

}  // namespace host
