/*
 * Turns a scene into flat draw lists for one frame. A single walk gathers cameras, drawable
 * candidates, particle systems, effects and the main light; then each camera, in depth order,
 * filters the candidates by layer and frustum and sorts its own slice of the shared item list.
 * Shadow casters are picked last, because they depend on the layers of all cameras together.
 * Passes store offsets into the shared lists, so the accessors give valid spans only until the
 * next Collect.
 */
#include "host/render/frame_collector.h"

#include <algorithm>
#include <array>

#include "host/core/game_object.h"
#include "host/core/scene.h"
#include "host/core/transform.h"

namespace host {
namespace {

using Planes = std::array<Vec4, 6>;

// The six planes of a view-projection matrix's frustum, pointing inward.
Planes FrustumPlanes(const Mat4& m) {
    // GLM indexes by column first, so each row is gathered across the four columns. A point is
    // inside when -w <= x <= w, and likewise for y and z, which makes each plane the w row plus or
    // minus another row.
    const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    return {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
}

// Rejects a box only when it lies wholly behind one plane, so a box near a frustum corner may pass
// although it is out of view. The planes need no normalizing, because only the sign of the sum
// matters.
bool Intersects(const Planes& planes, const Bounds& box) {
    const Vec3 center = box.center;
    const Vec3 extents = box.size * 0.5f;
    for (const Vec4& plane : planes) {
        const Vec3 n(plane);
        // How far the box extends along the plane's normal from its centre, whichever corner is
        // the farthest.
        const float reach = glm::dot(glm::abs(n), extents);
        if (glm::dot(n, center) + plane.w + reach < 0.0f)
            return false;
    }
    return true;
}

Bounds Union(const Bounds& a, const Bounds& b) {
    const Vec3 lo = glm::min(a.min(), b.min());
    const Vec3 hi = glm::max(a.max(), b.max());
    return Bounds{(lo + hi) * 0.5f, hi - lo};
}

bool DrawsBefore(const DrawItem& a, const DrawItem& b) {
    if (a.transparent != b.transparent)
        return !a.transparent;
    if (a.transparent) {
        // Farther items go first so that nearer ones blend over them; equal depths fall back to
        // hierarchy order.
        if (a.viewDepth != b.viewDepth)
            return a.viewDepth > b.viewDepth;
        return a.order < b.order;
    }
    // Sorting by material and then mesh puts equal ones side by side, which saves state changes
    // while drawing.
    if (a.material->Id() != b.material->Id())
        return a.material->Id() < b.material->Id();
    if (a.mesh->Id() != b.mesh->Id())
        return a.mesh->Id() < b.mesh->Id();
    return a.order < b.order;
}

}  // namespace

// Adds up the absolute contribution of each local axis, avoiding a transform of all eight corners.
// A cube of size 2 turned 45 degrees about y gets x and z extents of about 1.414, so a size of
// 2.83 there.
Bounds TransformBounds(const Bounds& local, const Mat4& toWorld) {
    const glm::mat3 linear(toWorld);
    const Vec3 center = Vec3(toWorld * Vec4(local.center, 1.0f));
    const Vec3 half = local.size * 0.5f;
    Vec3 extents(0.0f);
    for (int axis = 0; axis < 3; ++axis)
        extents += glm::abs(linear[axis]) * half[axis];
    return Bounds{center, extents * 2.0f};
}

std::span<const DrawItem> FrameCollector::Items(const CameraPass& pass) const {
    return std::span<const DrawItem>(items_).subspan(pass.firstItem, pass.itemCount);
}

std::span<ParticleSystem* const> FrameCollector::Particles(const CameraPass& pass) const {
    return std::span<ParticleSystem* const>(passSystems_).subspan(pass.firstParticles, pass.particleCount);
}

void FrameCollector::Collect(const Scene& scene, int width, int height) {
    cameras_.clear();
    candidates_.clear();
    systems_.clear();
    passSystems_.clear();
    passes_.clear();
    items_.clear();
    casters_.clear();
    effects_.clear();
    light_ = nullptr;
    casterBounds_ = Bounds{};

    scene.VisitAll(false, [&](const GameObject& go) {
        for (const auto& c : go.Components()) {
            if (!c->enabled() || c->IsDestroyed())
                continue;
            Component* component = c.get();
            if (auto* renderer = dynamic_cast<Renderer*>(component)) {
                const Mesh* mesh = renderer->DrawnMesh();
                if (!mesh || mesh->VertexCount() == 0 || renderer->materials.empty())
                    continue;
                // The address of this matrix goes into the draw items, so the transform must stay
                // in place and unchanged until the frame is drawn.
                const Mat4& model = go.transform().LocalToWorldMatrix();
                // Blend shapes can move vertices out of the mesh's bounds, so those are not culled by them.
                const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(renderer);
                candidates_.push_back({renderer, mesh, &model, TransformBounds(mesh->LocalBounds(), model),
                                       skinned && skinned->HasActiveBlendShapes()});
            } else if (auto* camera = dynamic_cast<Camera*>(component)) {
                cameras_.push_back(camera);
            } else if (auto* light = dynamic_cast<Light*>(component)) {
                // The first enabled light met in the walk becomes the main light; later ones are
                // ignored.
                if (!light_)
                    light_ = light;
            } else if (auto* effect = dynamic_cast<ScreenEffect*>(component)) {
                effects_.push_back(effect);
            } else if (auto* system = dynamic_cast<ParticleSystem*>(component)) {
                if (!system->Particles().empty())
                    systems_.push_back(system);
            }
        }
        return true;
    });

    // Few cameras, and an insertion sort keeps hierarchy order among equal depths without a buffer.
    for (size_t i = 1; i < cameras_.size(); ++i) {
        for (size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j)
            std::swap(cameras_[j], cameras_[j - 1]);
    }

    uint32_t seenLayers = 0;
    for (Camera* camera : cameras_) {
        // The size must be set before the view-projection matrix is built, since the aspect ratio
        // comes from it.
        camera->SetPixelSize(width, height);
        seenLayers |= camera->cullingMask;
        CameraPass pass;
        pass.camera = camera;
        // Offsets are stored instead of pointers because the list can reallocate while later
        // cameras add to it.
        pass.firstItem = items_.size();
        pass.firstParticles = passSystems_.size();
        const Planes planes = FrustumPlanes(camera->ViewProjectionMatrix());
        const Vec3 eye = camera->transform().Position();
        const Vec3 forward = camera->transform().Forward();
        for (size_t i = 0; i < candidates_.size(); ++i) {
            const Candidate& c = candidates_[i];
            if (!camera->SeesLayer(c.renderer->Layer()) ||
                (!c.deformed && !Intersects(planes, c.worldBounds)))
                continue;
            const float viewDepth = glm::dot(c.worldBounds.center - eye, forward);
            // Sub-mesh s uses material s, and the surplus on either side is not drawn: 3
            // sub-meshes with 2 materials give 2 items.
            const int subMeshes =
                std::min<int>(c.mesh->SubMeshCount(), static_cast<int>(c.renderer->materials.size()));
            for (int s = 0; s < subMeshes; ++s) {
                const Material* material = c.renderer->materials[static_cast<size_t>(s)].get();
                if (!material || c.mesh->Indices(s).empty())
                    continue;
                items_.push_back({c.renderer, c.mesh, material, s, c.model, viewDepth,
                                  material->Blend() == BlendMode::Transparent, static_cast<uint32_t>(i)});
            }
        }
        pass.itemCount = items_.size() - pass.firstItem;
        // Only the slice this camera added is sorted; the slices of earlier cameras are left
        // alone.
        std::sort(items_.begin() + static_cast<std::ptrdiff_t>(pass.firstItem), items_.end(), DrawsBefore);
        for (ParticleSystem* system : systems_) {
            if (camera->SeesLayer(system->gameObject().Layer()))
                passSystems_.push_back(system);
        }
        pass.particleCount = passSystems_.size() - pass.firstParticles;
        passes_.push_back(pass);
    }

    // Marks that no caster has been added yet. Merging the first one with the default box would
    // wrongly stretch the result to include that box.
    bool first = true;
    for (size_t i = 0; i < candidates_.size(); ++i) {
        const Candidate& c = candidates_[i];
        const int layer = c.renderer->Layer();
        // There is no frustum test here, because an object out of view can still throw a shadow
        // into it.
        if (!c.renderer->castShadows || layer < 0 || layer >= 32 || ((seenLayers >> layer) & 1u) == 0)
            continue;
        const int subMeshes =
            std::min<int>(c.mesh->SubMeshCount(), static_cast<int>(c.renderer->materials.size()));
        bool added = false;
        for (int s = 0; s < subMeshes; ++s) {
            const Material* material = c.renderer->materials[static_cast<size_t>(s)].get();
            if (!material || material->Blend() != BlendMode::Opaque || c.mesh->Indices(s).empty())
                continue;
            casters_.push_back(
                {c.renderer, c.mesh, material, s, c.model, 0.0f, false, static_cast<uint32_t>(i)});
            added = true;
        }
        // The box grows once per object, however many of its sub-meshes cast.
        if (added) {
            casterBounds_ = first ? c.worldBounds : Union(casterBounds_, c.worldBounds);
            first = false;
        }
    }
}

}  // namespace host
