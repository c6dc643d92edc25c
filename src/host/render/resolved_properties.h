#pragma once

#include <optional>
#include <string_view>

#include "host/core/math.h"
#include "host/render/material.h"
#include "host/render/renderer.h"

namespace host {

// A shader value as the drawing sees it: the renderer's own value first, then
// its material's, then the global one. `renderer` may be none.
std::optional<float> ResolveFloat(const Renderer* renderer, const Material& material, std::string_view name);
std::optional<Color> ResolveColor(const Renderer* renderer, const Material& material, std::string_view name);

}  // namespace host
