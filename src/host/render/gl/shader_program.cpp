/*
 * Builds GL programs from GLSL bodies that carry no version line. Build puts the header for the GL
 * flavour in front of each body, compiles both stages, links them and takes ownership of the
 * result; Uniform and Use then work on that program.
 */
#include "host/render/gl/shader_program.h"

#include <epoxy/gl.h>

#include <vector>

namespace host {
namespace {

std::string Header(bool es) {
    if (es)
        return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp "
               "sampler2DShadow;\n";
    return "#version 330 core\n";
}

// Returns 0 on failure with the compiler's message in `log`; otherwise the caller owns the shader.
GLuint Compile(GLenum stage, const std::string& source, std::string& log) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed byte, so an empty log still reads as a terminated string.
        std::vector<char> buffer(static_cast<size_t>(std::max(length, 1)));
        glGetShaderInfoLog(shader, length, nullptr, buffer.data());
        log = buffer.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_)
        glDeleteProgram(program_);
}

bool ShaderProgram::Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
                          bool es, std::string& error) {
    std::string log;
    GLuint vs = Compile(GL_VERTEX_SHADER, Header(es) + std::string(vertexBody), log);
    if (!vs) {
        error = std::string(name) + " vertex shader: " + log;
        return false;
    }
    GLuint fs = Compile(GL_FRAGMENT_SHADER, Header(es) + std::string(fragmentBody), log);
    if (!fs) {
        glDeleteShader(vs);
        error = std::string(name) + " fragment shader: " + log;
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // A shader attached to a program is only marked here and goes when the program does, so this
    // is right whether or not linking worked.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> buffer(static_cast<size_t>(std::max(length, 1)));
        glGetProgramInfoLog(program, length, nullptr, buffer.data());
        error = std::string(name) + " program: " + buffer.data();
        glDeleteProgram(program);
        return false;
    }
    // The old program is replaced only after a successful link, so a failed rebuild leaves the
    // previous one usable. Uniform locations looked up before a rebuild must be fetched again.
    if (program_)
        glDeleteProgram(program_);
    program_ = program;
    return true;
}

// Gives -1 for a name that is not an active uniform; GL ignores values sent to that location.
int ShaderProgram::Uniform(const char* name) const {
    return glGetUniformLocation(program_, name);
}

void ShaderProgram::Use() const {
    glUseProgram(program_);
}

}  // namespace host
