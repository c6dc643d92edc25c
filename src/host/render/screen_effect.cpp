/*
 * Makes the effect's material on first need and stores it, so later calls reuse the same one.
 */
#include "host/render/screen_effect.h"

namespace host {

Material& ScreenEffect::EffectMaterial() {
    if (!material) {
        material = std::make_shared<Material>(std::string(kShader), "ScreenCover");
        material->SetColor(Color{0.0f, 0.0f, 0.0f, 1.0f});
        material->SetFloat("_State", 0.0f);
    }
    return *material;
}

}  // namespace host
