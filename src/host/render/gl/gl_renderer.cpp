#include "host/render/gl/gl_renderer.h"

#include <epoxy/gl.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "host/core/transform.h"
#include "host/platform/driver_allocations.h"
#include "host/render/gl/shader_sources.h"
#include "host/render/resolved_properties.h"

namespace host {
namespace {

constexpr int kParticleFloats = 7;  // position 3, colour 4
// Two triangles for each square, with the shared corners repeated because no index buffer is used.
constexpr int kParticleVertices = 6;

void SetColorUniform(int location, Color c) {
    glUniform4f(location, c.r, c.g, c.b, c.a);
}

// Alpha is left as it is; only the colour channels take the factor.
Color Scaled(Color c, float k) {
    return Color{c.r * k, c.g * k, c.b * k, c.a};
}

}  // namespace

// On failure the half-built renderer is destroyed, null is returned and `error` is passed to the
// program build that failed.
std::unique_ptr<GLRenderer> GLRenderer::Create(std::string& error, GLRendererSettings settings) {
    std::unique_ptr<GLRenderer> renderer(new GLRenderer(settings));
    if (!renderer->Init(error))
        return nullptr;
    return renderer;
}

GLRenderer::GLRenderer(GLRendererSettings settings) : settings_(settings) {}

GLRenderer::~GLRenderer() {
    GLuint arrays[] = {emptyVao_, particleVao_};
    glDeleteVertexArrays(2, arrays);
    glDeleteBuffers(1, &particleVbo_);
    GLuint framebuffers[] = {shadowFbo_, stillFbo_};
    GLuint textures[] = {shadowTexture_, stillTexture_};
    glDeleteFramebuffers(2, framebuffers);
    glDeleteTextures(2, textures);
}

bool GLRenderer::Init(std::string& error) {
    [[maybe_unused]] DriverAllocations driverAllocations;
    es_ = !epoxy_is_desktop_gl();
    if (!BuildLit(kUnshadowed, error) || !BuildLit(kHardShadow, error) || !BuildLit(kSoftShadow, error) ||
        !depth_.Build("depth", shaders::kDepthVertex, shaders::kDepthFragment, es_, error) ||
        !cover_.Build("screen cover", shaders::kCoverVertex, shaders::kCoverFragment, es_, error) ||
        !particle_.Build("particle", shaders::kParticleVertex, shaders::kParticleFragment, es_, error))
        return false;
    depthModel_ = depth_.Uniform("uModel");
    depthViewProj_ = depth_.Uniform("uLightViewProj");
    coverState_ = cover_.Uniform("uState");
    coverColor_ = cover_.Uniform("uColor");
    coverAspect_ = cover_.Uniform("uAspect");
    particleViewProj_ = particle_.Uniform("uViewProj");
    glUseProgram(0);

    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    const GLsizei stride = kParticleFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    glGenTextures(1, &shadowTexture_);
    glGenFramebuffers(1, &shadowFbo_);
    glGenTextures(1, &stillTexture_);
    glGenFramebuffers(1, &stillFbo_);
    // A stand-in until a light asks for shadows, so the sampler always has a complete texture.
    AllocateShadowMap(1);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

void GLRenderer::SetQuality(const RenderQuality& quality) {
    settings_.shadows = quality.shadows;
    settings_.shadowMapSize = quality.shadowMapSize;
    settings_.shadowTaps = quality.shadowTaps;
}

bool GLRenderer::BuildLit(LitVariant variant, std::string& error) {
    static constexpr const char* kTaps[kLitVariants] = {"0", "1", "4"};
    const std::string fragment =
        std::string("#define SHADOW_TAPS ") + kTaps[variant] + "\n" + std::string(shaders::kLitFragment);
    ShaderProgram& program = lit_[variant].program;
    if (!program.Build("lit", shaders::kLitVertex, fragment, es_, error))
        return false;
    lit_[variant].u = {program.Uniform("uModel"),
                       program.Uniform("uNormalMatrix"),
                       program.Uniform("uViewProj"),
                       program.Uniform("uShadowMatrix"),
                       program.Uniform("uLightDir"),
                       program.Uniform("uLightColor"),
                       program.Uniform("uSkyColor"),
                       program.Uniform("uGroundColor"),
                       program.Uniform("uCameraPos"),
                       program.Uniform("uColor"),
                       program.Uniform("uSel"),
                       program.Uniform("uActive"),
                       program.Uniform("uUnlit"),
                       program.Uniform("uPower"),
                       program.Uniform("uPowerGrid"),
                       program.Uniform("uShadowMap"),
                       program.Uniform("uShadowStrength"),
                       program.Uniform("uShadowTexel")};
    program.Use();
    glUniform1i(lit_[variant].u.shadowMap, 0);
    return true;
}

void GLRenderer::AllocateShadowMap(int size) {
    // The map the lit pass reads, and the still casters' part of it, copied into it each frame.
    for (const auto& [texture, fbo] :
         {std::pair{shadowTexture_, shadowFbo_}, std::pair{stillTexture_, stillFbo_}}) {
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    }
    shadowSize_ = size;
    stillValid_ = false;
}

void GLRenderer::Render(const Scene& scene, const RenderTarget& target) {
    // llvmpipe compiles shader variants at their first draw.
    [[maybe_unused]] DriverAllocations driverAllocations;
    ++frame_;
    stats_ = GLRenderStats{};
    collector_.Collect(scene, target.width, target.height);

    Mat4 shadowMatrix(1.0f);
    const bool shadowed = RenderShadowMap(shadowMatrix);
    litNow_ = &lit_[!shadowed ? kUnshadowed : settings_.shadowTaps > 1 ? kSoftShadow : kHardShadow];

    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.viewportWidth > 0 ? target.viewportWidth : target.width,
               target.viewportHeight > 0 ? target.viewportHeight : target.height);
    for (const CameraPass& pass : collector_.Passes())
        DrawPass(pass, shadowMatrix, shadowed);
    DrawEffects(target);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glDepthMask(GL_TRUE);
    glUseProgram(0);
    if (frame_ % 120 == 0)
        meshes_.Sweep(frame_, 240);
}

bool GLRenderer::RenderShadowMap(Mat4& shadowMatrix) {
    const Light* light = collector_.MainLight();
    if (!settings_.shadows || !light || !light->shadows || collector_.ShadowCasters().empty())
        return false;
    const int size = std::clamp(settings_.shadowMapSize, 64, 8192);
    if (size != shadowSize_)
        AllocateShadowMap(size);

    const Vec3 dir = glm::normalize(light->transform().Forward());
    const Bounds& bounds = collector_.CasterBounds();
    // Whole units, so objects moving about do not rescale the map (and make shadows swim) every frame.
    const float radius = std::ceil(std::max(0.5f * glm::length(bounds.size), 0.5f));
    if (!KeepsLightFrame(bounds, radius)) {
        const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0.0f, 0.0f, 1.0f) : Vec3(0.0f, 1.0f, 0.0f);
        const Mat4 turn = glm::lookAt(Vec3(0.0f), dir, up);
        Vec3 center = Vec3(turn * Vec4(bounds.center, 1.0f));
        const float texel = 2.0f * radius / static_cast<float>(size);
        center.x = std::floor(center.x / texel) * texel;
        center.y = std::floor(center.y / texel) * texel;
        const Vec3 worldCenter = Vec3(glm::inverse(turn) * Vec4(center, 1.0f));
        const Mat4 view = glm::lookAt(worldCenter - dir * (radius * 2.0f), worldCenter, up);
        const Mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.0f, radius * 4.0f);
        lightViewProj_ = projection * view;
        lightRadius_ = radius;
        lightDir_ = dir;
    }
    const Mat4& lightViewProj = lightViewProj_;
    const Mat4 toTexture = glm::scale(glm::translate(Mat4(1.0f), Vec3(0.5f)), Vec3(0.5f));
    shadowMatrix = toTexture * lightViewProj;

    // Most frames of a puzzle move only a few things (the worm, a butterfly):
    // the rest of the map is kept from the frame it was drawn in and copied,
    // which costs a small share of drawing it again.
    const bool redrawStill = SortCasters() || lightViewProj != stillViewProj_;
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    // Both faces: open shapes (rocks set into the grass, wings) cast their
    // shadows with faces turned from the light.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    depth_.Use();
    glUniformMatrix4fv(depthViewProj_, 1, GL_FALSE, glm::value_ptr(lightViewProj));
    glViewport(0, 0, size, size);
    if (redrawStill) {
        glBindFramebuffer(GL_FRAMEBUFFER, stillFbo_);
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawCasters(stillCasters_);
        stillDrawn_ = stillNow_;
        stillViewProj_ = lightViewProj;
        stillValid_ = true;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, stillFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFbo_);
    glBlitFramebuffer(0, 0, size, size, 0, 0, size, size, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    DrawCasters(movingCasters_);
    glDisable(GL_POLYGON_OFFSET_FILL);
    return true;
}

// The map keeps its place while everything still fits in it, so that a
// butterfly at the edge does not shift it (and redraw the still map) each frame.
bool GLRenderer::KeepsLightFrame(const Bounds& bounds, float radius) const {
    if (!stillValid_ || radius != lightRadius_ ||
        glm::dot(lightDir_, glm::normalize(collector_.MainLight()->transform().Forward())) < 0.99999f)
        return false;
    const Vec3 low = bounds.center - 0.5f * bounds.size;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 p(corner & 1 ? low.x + bounds.size.x : low.x, corner & 2 ? low.y + bounds.size.y : low.y,
                     corner & 4 ? low.z + bounds.size.z : low.z);
        const Vec4 clip = lightViewProj_ * Vec4(p, 1.0f);
        if (std::abs(clip.x) > 1.0f || std::abs(clip.y) > 1.0f || clip.z < -1.0f || clip.z > 1.0f)
            return false;
    }
    return true;
}

bool GLRenderer::SortCasters() {
    stillCasters_.clear();
    movingCasters_.clear();
    stillNow_.clear();
    for (const host::DrawItem& item : collector_.ShadowCasters()) {
        const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(item.renderer);
        const bool deformed = skinned && skinned->HasActiveBlendShapes();
        const GpuMesh* gpu =
            deformed ? meshes_.GetDeformed(*skinned, *item.mesh, frame_) : meshes_.Get(*item.mesh, frame_);
        if (!gpu)
            continue;
        const CasterKey key{gpu->meshId, gpu->meshVersion, deformed ? gpu->weightsVersion : 0, *item.model};
        CasterTrack& track = casterTracks_[{item.renderer, item.subMesh}];
        if (track.seen == frame_ - 1 && track.key == key) {
            ++track.stillFrames;
        } else {
            track.key = key;
            track.stillFrames = 0;
        }
        track.seen = frame_;
        if (track.stillFrames >= kStillFrames) {
            stillCasters_.push_back(&item);
            stillNow_.emplace_back(item.renderer, key);
        } else {
            movingCasters_.push_back(&item);
        }
    }
    std::erase_if(casterTracks_, [&](const auto& entry) { return entry.second.seen != frame_; });
    return !stillValid_ || stillNow_ != stillDrawn_;
}

void GLRenderer::DrawCasters(const std::vector<const host::DrawItem*>& casters) {
    uint32_t vao = 0;
    for (const host::DrawItem* item : casters) {
        const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(item->renderer);
        const GpuMesh* gpu = skinned && skinned->HasActiveBlendShapes()
                                 ? meshes_.GetDeformed(*skinned, *item->mesh, frame_)
                                 : meshes_.Get(*item->mesh, frame_);
        if (!gpu || static_cast<size_t>(item->subMesh) >= gpu->ranges.size())
            continue;
        const auto [first, count] = gpu->ranges[static_cast<size_t>(item->subMesh)];
        if (count == 0)
            continue;
        if (gpu->vao != vao) {
            vao = gpu->vao;
            glBindVertexArray(vao);
        }
        glUniformMatrix4fv(depthModel_, 1, GL_FALSE, glm::value_ptr(*item->model));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<size_t>(first) * sizeof(uint32_t)));
        ++stats_.shadowDrawCalls;
    }
}

void GLRenderer::DrawPass(const CameraPass& pass, const Mat4& shadowMatrix, bool shadowed) {
    const Camera& camera = *pass.camera;
    glDepthMask(GL_TRUE);
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        const Color bg = camera.backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, bg.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags == CameraClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    litNow_->program.Use();
    const LitUniforms& u = litNow_->u;
    const Mat4 viewProj = camera.ViewProjectionMatrix();
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix));
    const Vec3 eye = camera.transform().Position();
    glUniform3f(u.cameraPos, eye.x, eye.y, eye.z);
    const Light* light = collector_.MainLight();
    if (light) {
        const Vec3 toLight = -glm::normalize(light->transform().Forward());
        const Color c = Scaled(light->color, light->intensity);
        glUniform3f(u.lightDir, toLight.x, toLight.y, toLight.z);
        glUniform3f(u.lightColor, c.r, c.g, c.b);
    } else {
        glUniform3f(u.lightDir, 0.0f, 1.0f, 0.0f);
        glUniform3f(u.lightColor, 0.0f, 0.0f, 0.0f);
    }
    glUniform3f(u.skyColor, settings_.ambientSky.r, settings_.ambientSky.g, settings_.ambientSky.b);
    glUniform3f(u.groundColor, settings_.ambientGround.r, settings_.ambientGround.g,
                settings_.ambientGround.b);
    glUniform1f(u.shadowStrength, shadowed ? settings_.shadowStrength : 0.0f);
    const float texel = shadowSize_ > 0 ? 1.0f / static_cast<float>(shadowSize_) : 0.0f;
    glUniform2f(u.shadowTexel, texel, texel);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    DrawState state;
    for (const host::DrawItem& item : collector_.Items(pass))
        DrawItem(item, state);
    DrawParticles(pass);
}

void GLRenderer::SetBlend(bool transparent, DrawState& state) {
    const int blend = transparent ? 1 : 0;
    if (state.blend == blend)
        return;
    state.blend = blend;
    if (transparent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still tested against depth but do not write it, so they cannot
        // hide something blended later.
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

void GLRenderer::SetFaces(Faces faces, DrawState& state) {
    if (state.faces == faces)
        return;
    state.faces = faces;
    if (faces == kBothFaces) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(faces == kClockwiseFront ? GL_CW : GL_CCW);
}

void GLRenderer::DrawItem(const host::DrawItem& item, DrawState& state) {
    const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(item.renderer);
    const GpuMesh* gpu = skinned && skinned->HasActiveBlendShapes()
                             ? meshes_.GetDeformed(*skinned, *item.mesh, frame_)
                             : meshes_.Get(*item.mesh, frame_);
    if (!gpu || static_cast<size_t>(item.subMesh) >= gpu->ranges.size())
        return;
    const auto [first, count] = gpu->ranges[static_cast<size_t>(item.subMesh)];
    if (count == 0)
        return;

    const LitUniforms& u = litNow_->u;
    SetBlend(item.transparent, state);
    if (item.material != state.material) {
        state.material = item.material;
        ++stats_.materialChanges;
        const float unlit = item.material->Shader() == "Unlit" ? 1.0f : 0.0f;
        if (unlit != state.unlit) {
            state.unlit = unlit;
            glUniform1f(u.unlit, unlit);
        }
    }
    if (gpu->vao != state.vao) {
        state.vao = gpu->vao;
        glBindVertexArray(gpu->vao);
    }
    // Meshes face outward clockwise. Their back faces are hidden, but a renderer
    // shading on the CPU pays for them anyway once it multisamples (it shades
    // before the depth test then), so an opaque item draws its front faces only.
    // A mirroring transform turns the winding round; what is seen through draws both.
    const glm::mat3 linear(*item.model);
    SetFaces(item.transparent                  ? kBothFaces
             : glm::determinant(linear) < 0.0f ? kCounterClockwiseFront
                                               : kClockwiseFront,
             state);
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(*item.model));
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));

    const Material& material = *item.material;
    const Color color =
        ResolveColor(item.renderer, material, "_Color").value_or(Color{1.0f, 1.0f, 1.0f, 1.0f});
    const float sel = ResolveFloat(item.renderer, material, "_SEL").value_or(0.0f);
    const float active = ResolveFloat(item.renderer, material, "_Active").value_or(0.0f);
    const Color power = ResolveColor(item.renderer, material, "_POWER").value_or(settings_.power);
    const Color powerGrid =
        ResolveColor(item.renderer, material, "_POWER_GRID").value_or(settings_.powerGrid);
    if (!(color == state.color)) {
        state.color = color;
        SetColorUniform(u.color, color);
    }
    if (sel != state.sel) {
        state.sel = sel;
        glUniform1f(u.sel, sel);
    }
    if (active != state.active) {
        state.active = active;
        glUniform1f(u.active, active);
    }
    if (!(power == state.power)) {
        state.power = power;
        SetColorUniform(u.power, power);
    }
    if (!(powerGrid == state.powerGrid)) {
        state.powerGrid = powerGrid;
        SetColorUniform(u.powerGrid, powerGrid);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(first) * sizeof(uint32_t)));
    ++stats_.drawCalls;
}

void GLRenderer::DrawParticles(const CameraPass& pass) {
    size_t total = 0;
    for (const ParticleSystem* system : collector_.Particles(pass))
        total += system->Particles().size();
    if (total == 0)
        return;
    const Camera& camera = *pass.camera;
    const Vec3 right = camera.transform().Right();
    const Vec3 up = camera.transform().Up();
    particleScratch_.resize(total * kParticleVertices * kParticleFloats);
    float* out = particleScratch_.data();
    for (const ParticleSystem* system : collector_.Particles(pass)) {
        for (const ParticleSystem::Particle& p : system->Particles()) {
            const Vec3 r = right * (p.size * 0.5f);
            const Vec3 u = up * (p.size * 0.5f);
            const Vec3 corners[kParticleVertices] = {p.position - r - u, p.position + r - u,
                                                     p.position + r + u, p.position - r - u,
                                                     p.position + r + u, p.position - r + u};
            // Fade out over the last third of the particle's life.
            const float life = p.age / p.lifetime;
            const float alpha = p.color.a * std::clamp((1.0f - life) * 3.0f, 0.0f, 1.0f);
            for (const Vec3& corner : corners) {
                const float vertex[kParticleFloats] = {corner.x,  corner.y,  corner.z, p.color.r,
                                                       p.color.g, p.color.b, alpha};
                out = std::copy(std::begin(vertex), std::end(vertex), out);
            }
        }
    }
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    const auto bytes = static_cast<GLsizeiptr>(particleScratch_.size() * sizeof(float));
    if (particleScratch_.size() > particleCapacity_) {
        particleCapacity_ = particleScratch_.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleCapacity_ * sizeof(float)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, particleScratch_.data());
    particle_.Use();
    glDisable(GL_CULL_FACE);
    const Mat4 viewProj = camera.ViewProjectionMatrix();
    glUniformMatrix4fv(particleViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(total * kParticleVertices));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    stats_.particles += static_cast<int>(total);
}

void GLRenderer::DrawEffects(const RenderTarget& target) {
    bool bound = false;
    for (ScreenEffect* effect : collector_.Effects()) {
        const float state = effect->State();
        if (state <= 0.0f || !effect->material)
            continue;
        if (!bound) {
            cover_.Use();
            glBindVertexArray(emptyVao_);
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_CULL_FACE);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glUniform1f(coverAspect_, static_cast<float>(std::max(target.width, 1)) /
                                          static_cast<float>(std::max(target.height, 1)));
            bound = true;
        }
        glUniform1f(coverState_, state);
        SetColorUniform(coverColor_, effect->material->GetColor());
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    if (bound)
        glEnable(GL_DEPTH_TEST);
}

}  // namespace host
