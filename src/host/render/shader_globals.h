#pragma once

#include <cstdint>
#include <string_view>

#include "host/core/math.h"
#include "host/render/shader_properties.h"

namespace host {

// Values every shader can read, set once for the whole game (the level's
// "_POWER" and "_POWER_GRID" colours). A material or property block value of
// the same name wins over the global one.
class ShaderGlobals {
public:
    static void SetColor(std::string_view name, Color value);
    static void SetFloat(std::string_view name, float value);
    static Color GetColor(std::string_view name);
    static float GetFloat(std::string_view name);
    static bool HasColor(std::string_view name);
    static bool HasFloat(std::string_view name);
    static void Clear();
    static const ShaderProperties& Values();
    // Bumped on every change.
    static uint64_t Version();
};

}  // namespace host
