#pragma once

#include <memory>

#include "host/core/component.h"
#include "host/core/registry.h"
#include "host/render/asset_fields.h"
#include "host/render/material.h"

namespace host {

// A full-screen cover drawn over every camera's picture. Its material's "_State"
// says how much is covered: 0 shows the picture, 1 hides it behind the
// material's "_Color"; values between are the animation.
class ScreenEffect : public Component {
public:
    static constexpr std::string_view kShader = "ScreenCover";

    std::shared_ptr<Material> material;

    // The material, made (black, uncovered) if none was authored.
    Material& EffectMaterial();
    float State() const { return material ? material->GetFloat("_State") : 0.0f; }
    void SetState(float value) { EffectMaterial().SetFloat("_State", value); }

    static void Describe(ComponentFields<ScreenEffect>& f) { f.Field("material", &ScreenEffect::material); }
};

}  // namespace host
