#pragma once

#include <string_view>

namespace host::shaders {

// GLSL bodies without the version line (ShaderProgram adds it per GL flavour).
//
// The lit shader's contract with mesh content:
// - vertex colour rgb is the surface colour, tinted by "_Color";
// - vertex alpha below 1 marks glowing power parts: they show "_POWER_GRID"
//   blended towards "_POWER" by "_Active" instead of the lit colour;
// - a zero normal asks for the flat face normal;
// - "_SEL" adds a warm rim highlight (0 none, 1 full).
extern const std::string_view kLitVertex;
extern const std::string_view kLitFragment;
extern const std::string_view kDepthVertex;
extern const std::string_view kDepthFragment;
extern const std::string_view kCoverVertex;
extern const std::string_view kCoverFragment;
extern const std::string_view kParticleVertex;
extern const std::string_view kParticleFragment;

}  // namespace host::shaders
