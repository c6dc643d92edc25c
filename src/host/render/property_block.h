#pragma once

#include <string_view>

#include "host/core/math.h"
#include "host/render/shader_properties.h"

namespace host {

// Shader values for one renderer that override its shared material's without
// touching the material. A renderer merges a block it is given key by key, so
// two components that set different keys ("_Active" and "_Color") both keep theirs.
class PropertyBlock {
public:
    void SetFloat(std::string_view name, float value) { values_.SetFloat(name, value); }
    void SetColor(std::string_view name, Color value) { values_.SetColor(name, value); }
    float GetFloat(std::string_view name) const { return values_.FindFloat(name).value_or(0.0f); }
    Color GetColor(std::string_view name) const { return values_.FindColor(name).value_or(Color{}); }
    bool HasFloat(std::string_view name) const { return values_.FindFloat(name).has_value(); }
    bool HasColor(std::string_view name) const { return values_.FindColor(name).has_value(); }
    void Clear() { values_.Clear(); }
    bool IsEmpty() const { return values_.Empty(); }

    const ShaderProperties& Values() const { return values_; }
    ShaderProperties& Values() { return values_; }

private:
    ShaderProperties values_;
};

}  // namespace host
