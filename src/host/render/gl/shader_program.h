#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

// A linked GL program built from one GLSL source per stage, written for both
// GL 3.3 core and GLES 3.0: only the version line (and ES precisions) differ.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    // False with the compiler's log in `error` (prefixed by `name`).
    bool Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody, bool es,
               std::string& error);
    uint32_t Id() const { return program_; }
    int Uniform(const char* name) const;
    void Use() const;

private:
    uint32_t program_ = 0;
};

}  // namespace host
