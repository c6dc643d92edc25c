#include "host/render/gl/gl_overlay_renderer.h"

#include <epoxy/gl.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "host/platform/driver_allocations.h"

namespace host {

namespace {

constexpr std::string_view kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// A coverage texture (glyphs, and the white block under flat fills) tints the
// vertex colour's alpha; an RGBA one is multiplied by it.
constexpr std::string_view kOverlayFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform float uAlphaOnly;
void main() {
    vec4 texel = texture(uTexture, vUv);
    vec4 sampled = uAlphaOnly > 0.5 ? vec4(1.0, 1.0, 1.0, texel.r) : texel;
    fragColor = vColor * sampled;
}
)";

constexpr long long kForgetAfterFrames = 600;

}  // namespace

std::unique_ptr<GLOverlayRenderer> GLOverlayRenderer::Create(std::string& error) {
    std::unique_ptr<GLOverlayRenderer> renderer(new GLOverlayRenderer());
    if (!renderer->Init(error))
        return nullptr;
    return renderer;
}

GLOverlayRenderer::~GLOverlayRenderer() {
    for (auto& [id, texture] : textures_)
        glDeleteTextures(1, &texture.name);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
}

bool GLOverlayRenderer::Init(std::string& error) {
    [[maybe_unused]] DriverAllocations driverAllocations;
    es_ = !epoxy_is_desktop_gl();
    if (!program_.Build("overlay", kOverlayVertex, kOverlayFragment, es_, error))
        return false;
    uProjection_ = program_.Uniform("uProjection");
    uTexture_ = program_.Uniform("uTexture");
    uAlphaOnly_ = program_.Uniform("uAlphaOnly");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const GLsizei stride = sizeof(OverlayVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(OverlayVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(OverlayVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(OverlayVertex, r)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

void GLOverlayRenderer::EnsureIndexCapacity(size_t quads) {
    if (quads <= indexQuads_)
        return;
    size_t capacity = std::max<size_t>(indexQuads_ * 2, 1024);
    while (capacity < quads)
        capacity *= 2;
    std::vector<uint32_t> indices(capacity * 6);
    for (size_t q = 0; q < capacity; ++q) {
        const uint32_t v = static_cast<uint32_t>(q * 4);
        const uint32_t quad[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
        std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    indexQuads_ = capacity;
}

const GLOverlayRenderer::GpuTexture& GLOverlayRenderer::Upload(const OverlayTexture& texture) {
    GpuTexture& gpu = textures_[texture.id];
    gpu.lastUsed = frame_;
    if (gpu.name != 0 && gpu.version == texture.version)
        return gpu;
    if (gpu.name == 0)
        glGenTextures(1, &gpu.name);
    glBindTexture(GL_TEXTURE_2D, gpu.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool alpha = texture.format == OverlayTexture::Format::Alpha8;
    const size_t expected =
        static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height) * (alpha ? 1 : 4);
    const void* pixels = texture.pixels.size() >= expected ? texture.pixels.data() : nullptr;
    if (gpu.width == texture.width && gpu.height == texture.height && pixels) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width, texture.height, alpha ? GL_RED : GL_RGBA,
                        GL_UNSIGNED_BYTE, pixels);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, texture.width, texture.height, 0,
                     alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gpu.version = texture.version;
    gpu.width = texture.width;
    gpu.height = texture.height;
    return gpu;
}

void GLOverlayRenderer::ForgetUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > kForgetAfterFrames) {
            glDeleteTextures(1, &it->second.name);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void GLOverlayRenderer::DrawOverlay(const OverlayList& overlay, const RenderTarget& target) {
    [[maybe_unused]] DriverAllocations driverAllocations;
    ++frame_;
    drawCalls_ = 0;
    if (frame_ % kForgetAfterFrames == 0)
        ForgetUnused();
    if (overlay.Empty() || target.width <= 0 || target.height <= 0)
        return;
    const auto& vertices = overlay.Vertices();
    EnsureIndexCapacity(overlay.QuadCount());

    const GLboolean depth = glIsEnabled(GL_DEPTH_TEST), blend = glIsEnabled(GL_BLEND),
                    cull = glIsEnabled(GL_CULL_FACE), scissor = glIsEnabled(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Colour blends over the picture; the target's alpha gathers coverage, so a read-back stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);

    program_.Use();
    const glm::mat4 projection = glm::ortho(0.0f, static_cast<float>(target.width),
                                            static_cast<float>(target.height), 0.0f, -1.0f, 1.0f);
    glUniformMatrix4fv(uProjection_, 1, GL_FALSE, glm::value_ptr(projection));
    glUniform1i(uTexture_, 0);
    glActiveTexture(GL_TEXTURE0);

    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const size_t bytes = vertices.size() * sizeof(OverlayVertex);
    if (bytes > vertexCapacity_) {
        vertexCapacity_ = std::max(bytes, vertexCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());

    float alphaOnly = -1.0f;
    for (const OverlayBatch& batch : overlay.Batches()) {
        const GpuTexture& gpu = Upload(*batch.texture);
        const float wantAlpha = batch.texture->format == OverlayTexture::Format::Alpha8 ? 1.0f : 0.0f;
        if (wantAlpha != alphaOnly) {
            glUniform1f(uAlphaOnly_, wantAlpha);
            alphaOnly = wantAlpha;
        }
        glBindTexture(GL_TEXTURE_2D, gpu.name);
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<size_t>(batch.firstQuad) * 6 * sizeof(uint32_t)));
        ++drawCalls_;
    }

    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    glDepthMask(GL_TRUE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const auto restore = [](GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); };
    restore(GL_DEPTH_TEST, depth);
    restore(GL_BLEND, blend);
    restore(GL_CULL_FACE, cull);
    restore(GL_SCISSOR_TEST, scissor);
}

}  // namespace host
