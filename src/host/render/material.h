#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/core/math.h"
#include "host/render/shader_properties.h"

namespace host {

// How a material's pixels meet what is already drawn.
enum class BlendMode { Opaque, Transparent };

// A shader and its values. Materials are shared assets held by shared_ptr:
// writing one (say its "_Color") changes every renderer that uses it.
class Material {
public:
    // The shader every lit, vertex-coloured surface uses.
    static constexpr std::string_view kLitShader = "Lit";

    explicit Material(std::string shader = std::string(kLitShader), std::string name = "");
    // A copy is a new, independent material.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    uint64_t Id() const { return id_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Shader() const { return shader_; }
    void SetShader(std::string shader) { shader_ = std::move(shader); }
    BlendMode Blend() const { return blend_; }
    void SetBlend(BlendMode blend) { blend_ = blend; }

    // The "_Color" value; white unless set.
    Color GetColor() const;
    void SetColor(Color color) { SetColor("_Color", color); }

    void SetFloat(std::string_view name, float value) { properties_.SetFloat(name, value); }
    void SetColor(std::string_view name, Color value) { properties_.SetColor(name, value); }
    float GetFloat(std::string_view name) const { return properties_.FindFloat(name).value_or(0.0f); }
    Color GetColor(std::string_view name) const { return properties_.FindColor(name).value_or(Color{}); }
    bool HasFloat(std::string_view name) const { return properties_.FindFloat(name).has_value(); }
    bool HasColor(std::string_view name) const { return properties_.FindColor(name).has_value(); }
    const ShaderProperties& Properties() const { return properties_; }

private:
    uint64_t id_;
    std::string shader_;
    std::string name_;
    BlendMode blend_ = BlendMode::Opaque;
    ShaderProperties properties_;
};

}  // namespace host
