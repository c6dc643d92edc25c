/*
 * Looks a shader value up in up to three places and stops at the first that has the name, so the
 * result is empty only when none does.
 */
#include "host/render/resolved_properties.h"

#include "host/render/shader_globals.h"

namespace host {

std::optional<float> ResolveFloat(const Renderer* renderer, const Material& material, std::string_view name) {
    if (renderer) {
        // Presence decides, not the value: a renderer's 0.0 still hides a material's 1.0.
        if (auto v = renderer->PropertyValues().Values().FindFloat(name))
            return v;
    }
    if (auto v = material.Properties().FindFloat(name))
        return v;
    return ShaderGlobals::Values().FindFloat(name);
}

std::optional<Color> ResolveColor(const Renderer* renderer, const Material& material, std::string_view name) {
    if (renderer) {
        if (auto v = renderer->PropertyValues().Values().FindColor(name))
            return v;
    }
    if (auto v = material.Properties().FindColor(name))
        return v;
    return ShaderGlobals::Values().FindColor(name);
}

}  // namespace host
