#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "host/core/geometry.h"
#include "host/core/math.h"
#include "host/render/camera.h"
#include "host/render/light.h"
#include "host/render/material.h"
#include "host/render/mesh.h"
#include "host/render/particle_system.h"
#include "host/render/renderer.h"
#include "host/render/screen_effect.h"

namespace host {

class Scene;

// One sub-mesh to draw with one material.
struct DrawItem {
    const Renderer* renderer = nullptr;
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    int subMesh = 0;
    const Mat4* model = nullptr;  // the object's world matrix, valid for the frame
    float viewDepth = 0.0f;       // of the bounds' centre, in front of the camera
    bool transparent = false;
    uint32_t order = 0;  // hierarchy order, to keep sorting stable
};

// What one camera draws: its items, opaque ones grouped by material and mesh,
// then transparent ones from far to near.
struct CameraPass {
    Camera* camera = nullptr;
    size_t firstItem = 0;
    size_t itemCount = 0;
    size_t firstParticles = 0;
    size_t particleCount = 0;
};

// Walks the scene once a frame and lists what every camera sees, in the order
// cameras draw (by depth, then hierarchy order). Both renderers draw from it,
// so what the null renderer records is what the GL renderer draws. Its lists
// keep their storage from frame to frame.
class FrameCollector {
public:
    void Collect(const Scene& scene, int width, int height);

    std::span<const CameraPass> Passes() const { return passes_; }
    std::span<const DrawItem> Items(const CameraPass& pass) const;
    std::span<ParticleSystem* const> Particles(const CameraPass& pass) const;
    // Opaque items of everything on a layer some camera draws, each once.
    std::span<const DrawItem> ShadowCasters() const { return casters_; }
    // The box around every shadow caster, in world space (size zero when there are none).
    const Bounds& CasterBounds() const { return casterBounds_; }
    const Light* MainLight() const { return light_; }
    std::span<ScreenEffect* const> Effects() const { return effects_; }

private:
    struct Candidate {
        const Renderer* renderer;
        const Mesh* mesh;
        const Mat4* model;
        Bounds worldBounds;
        bool deformed;
    };

    std::vector<Camera*> cameras_;
    std::vector<Candidate> candidates_;
    std::vector<ParticleSystem*> systems_;
    std::vector<ParticleSystem*> passSystems_;
    std::vector<CameraPass> passes_;
    std::vector<DrawItem> items_;
    std::vector<DrawItem> casters_;
    std::vector<ScreenEffect*> effects_;
    Bounds casterBounds_;
    const Light* light_ = nullptr;
};

// The box around `local` once `toWorld` places it.
Bounds TransformBounds(const Bounds& local, const Mat4& toWorld);

}  // namespace host
