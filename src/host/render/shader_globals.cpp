/*
 * Keeps one process-wide table of shader values behind static methods. Setters and Clear also
 * raise its version, so a reader can detect changes by comparing numbers.
 */
#include "host/render/shader_globals.h"

namespace host {
namespace {

struct GlobalTable {
    ShaderProperties values;
    uint64_t version = 1;
};

// Built on the first call, so it is ready even for code running during static initialisation.
GlobalTable& Table() {
    static GlobalTable table;
    return table;
}

}  // namespace

void ShaderGlobals::SetColor(std::string_view name, Color value) {
    Table().values.SetColor(name, value);
    ++Table().version;
}

void ShaderGlobals::SetFloat(std::string_view name, float value) {
    Table().values.SetFloat(name, value);
    ++Table().version;
}

// A missing name reads as a default colour; HasColor tells the two apart.
Color ShaderGlobals::GetColor(std::string_view name) {
    return Table().values.FindColor(name).value_or(Color{});
}

float ShaderGlobals::GetFloat(std::string_view name) {
    return Table().values.FindFloat(name).value_or(0.0f);
}

bool ShaderGlobals::HasColor(std::string_view name) {
    return Table().values.FindColor(name).has_value();
}

bool ShaderGlobals::HasFloat(std::string_view name) {
    return Table().values.FindFloat(name).has_value();
}

void ShaderGlobals::Clear() {
    Table().values.Clear();
    ++Table().version;
}

// Refers to the live table, so later changes show through it unless the caller copies.
const ShaderProperties& ShaderGlobals::Values() {
    return Table().values;
}

uint64_t ShaderGlobals::Version() {
    return Table().version;
}

}  // namespace host
