#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/core/math.h"
#include "host/render/frame_collector.h"
#include "host/render/gl/gpu_mesh_cache.h"
#include "host/render/gl/shader_program.h"
#include "host/render/render_backend.h"
#include "host/render/render_quality.h"

namespace host {

struct GLRendererSettings {
    Color ambientSky{0.44f, 0.48f, 0.56f, 1.0f};
    Color ambientGround{0.22f, 0.20f, 0.19f, 1.0f};
    bool shadows = true;
    int shadowMapSize = 1024;
    // 4 is a soft edge from four filtered look-ups; 1 is the driver's own 2x2
    // filtered look-up, far cheaper for a renderer that shades on the CPU.
    int shadowTaps = 4;
    float shadowStrength = 0.75f;  // 1 is black shadow, 0 none
    // Used when no material, renderer or global gives "_POWER" / "_POWER_GRID".
    Color power{1.0f, 0.78f, 0.25f, 1.0f};
    Color powerGrid{0.22f, 0.26f, 0.32f, 1.0f};
};

struct GLRenderStats {
    int drawCalls = 0;
    int materialChanges = 0;
    int shadowDrawCalls = 0;
    int particles = 0;
};

// A forward renderer for GL 3.3 core and GLES 3.0: lit vertex colours under one
// directional light with a shadow map and a sky/ground ambient, then particles,
// then the screen effects. It draws from the FrameCollector, opaque items
// grouped by material; buffers are reused from frame to frame.
class GLRenderer final : public IRenderer {
public:
    // Needs a current context. Null, with the shader log in `error`, if the shaders do not build.
    static std::unique_ptr<GLRenderer> Create(std::string& error, GLRendererSettings settings = {});
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;
    ~GLRenderer() override;

    void Render(const Scene& scene, const RenderTarget& target) override;

    GLRendererSettings& Settings() { return settings_; }
    // The renderer's share of a quality: the shadow map and its filter.
    void SetQuality(const RenderQuality& quality);
    const GLRenderStats& LastStats() const { return stats_; }

private:
    struct LitUniforms {
        int model, normalMatrix, viewProj, shadowMatrix, lightDir, lightColor, skyColor, groundColor,
            cameraPos, color, sel, active, unlit, power, powerGrid, shadowMap, shadowStrength, shadowTexel;
    };
    // The lit shader built once per shadow filter: none, one look-up, four.
    struct LitProgram {
        ShaderProgram program;
        LitUniforms u{};
    };
    enum LitVariant { kUnshadowed, kHardShadow, kSoftShadow, kLitVariants };
    // The last values sent, so unchanged ones are not sent again.
    struct DrawState {
        Color color{-1.0f, 0.0f, 0.0f, 0.0f};
        float sel = -1.0f;
        float active = -1.0f;
        float unlit = -1.0f;
        Color power{-1.0f, 0.0f, 0.0f, 0.0f};
        Color powerGrid{-1.0f, 0.0f, 0.0f, 0.0f};
        uint32_t vao = 0;
        const Material* material = nullptr;
        int blend = -1;
        int faces = -1;  // a Faces value
    };
    enum Faces { kBothFaces, kClockwiseFront, kCounterClockwiseFront };

    explicit GLRenderer(GLRendererSettings settings);
    bool Init(std::string& error);
    bool BuildLit(LitVariant variant, std::string& error);
    void AllocateShadowMap(int size);
    bool RenderShadowMap(Mat4& shadowMatrix);
    // Sorts this frame's casters into those standing still (kept in the still
    // map) and those moving; true when the still map must be drawn again.
    bool SortCasters();
    bool KeepsLightFrame(const Bounds& bounds, float radius) const;
    void DrawCasters(const std::vector<const host::DrawItem*>& casters);
    void DrawPass(const CameraPass& pass, const Mat4& shadowMatrix, bool shadowed);
    void DrawItem(const host::DrawItem& item, DrawState& state);
    void DrawParticles(const CameraPass& pass);
    void DrawEffects(const RenderTarget& target);
    void SetBlend(bool transparent, DrawState& state);
    void SetFaces(Faces faces, DrawState& state);

    GLRendererSettings settings_;
    bool es_ = false;
    LitProgram lit_[kLitVariants];
    LitProgram* litNow_ = nullptr;  // the one of this frame
    ShaderProgram depth_;
    ShaderProgram cover_;
    ShaderProgram particle_;
    int depthModel_ = -1, depthViewProj_ = -1;
    int coverState_ = -1, coverColor_ = -1, coverAspect_ = -1;
    int particleViewProj_ = -1;

    FrameCollector collector_;
    GpuMeshCache meshes_;
    uint32_t emptyVao_ = 0;
    uint32_t shadowFbo_ = 0;
    uint32_t shadowTexture_ = 0;
    int shadowSize_ = 0;
    // What a caster drew with: when none of it changes for kStillFrames frames,
    // the caster goes into the still map, drawn again only when that set changes.
    struct CasterKey {
        uint64_t meshId = 0;
        uint64_t meshVersion = 0;
        uint64_t weightsVersion = 0;
        Mat4 model{1.0f};
        bool operator==(const CasterKey&) const = default;
    };
    struct CasterTrack {
        CasterKey key;
        int stillFrames = 0;
        long long seen = 0;
    };
    static constexpr int kStillFrames = 10;
    std::map<std::pair<const Renderer*, int>, CasterTrack> casterTracks_;
    std::vector<const host::DrawItem*> stillCasters_;
    std::vector<const host::DrawItem*> movingCasters_;
    std::vector<std::pair<const Renderer*, CasterKey>> stillDrawn_;  // what the still map holds
    std::vector<std::pair<const Renderer*, CasterKey>> stillNow_;
    Mat4 stillViewProj_{0.0f};
    bool stillValid_ = false;
    uint32_t stillFbo_ = 0;
    uint32_t stillTexture_ = 0;
    Mat4 lightViewProj_{1.0f};  // the map's own frame, kept while the casters fit in it
    float lightRadius_ = 0.0f;
    Vec3 lightDir_{0.0f};
    uint32_t particleVao_ = 0;
    uint32_t particleVbo_ = 0;
    size_t particleCapacity_ = 0;
    std::vector<float> particleScratch_;
    long long frame_ = 0;
    GLRenderStats stats_;
};

}  // namespace host
