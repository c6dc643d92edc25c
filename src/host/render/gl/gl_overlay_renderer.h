#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "host/render/gl/shader_program.h"
#include "host/render/overlay.h"
#include "host/render/render_backend.h"

namespace host {

// The 2D pass on GL 3.3 core / GLES 3.0: the overlay's quads in one vertex
// buffer, one draw per batch, under an orthographic projection of the
// target's pixels, alpha blended over the picture, without depth. Textures
// are uploaded when first seen and again when their version changes.
class GLOverlayRenderer final : public IOverlayRenderer {
public:
    // Needs a current context. Null, with the shader log in `error`, if the shaders do not build.
    static std::unique_ptr<GLOverlayRenderer> Create(std::string& error);
    GLOverlayRenderer(const GLOverlayRenderer&) = delete;
    GLOverlayRenderer& operator=(const GLOverlayRenderer&) = delete;
    ~GLOverlayRenderer() override;

    void DrawOverlay(const OverlayList& overlay, const RenderTarget& target) override;
    int LastDrawCalls() const { return drawCalls_; }

private:
    struct GpuTexture {
        uint32_t name = 0;
        uint64_t version = 0;
        int width = 0, height = 0;
        long long lastUsed = 0;
    };
    GLOverlayRenderer() = default;
    bool Init(std::string& error);
    const GpuTexture& Upload(const OverlayTexture& texture);
    void EnsureIndexCapacity(size_t quads);
    void ForgetUnused();

    bool es_ = false;
    ShaderProgram program_;
    int uProjection_ = -1, uTexture_ = -1, uAlphaOnly_ = -1;
    uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0;
    size_t vertexCapacity_ = 0, indexQuads_ = 0;
    std::unordered_map<uint64_t, GpuTexture> textures_;
    long long frame_ = 0;
    int drawCalls_ = 0;
};

}  // namespace host
