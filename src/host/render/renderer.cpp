/*
 * Implements the material slots, property values and ids that renderers share, and how they find
 * their mesh and weights. MeshRenderer looks up the MeshFilter on its object at every call, while
 * SkinnedMeshRenderer holds its own mesh and a weight list whose version moves when a stored
 * weight changes.
 */
#include "host/render/renderer.h"

#include <atomic>

#include "host/core/game_object.h"
#include "host/render/mesh_filter.h"

namespace host {
namespace {

// The atomic counter gives distinct ids even to renderers built on different threads, starting at
// 1.
uint64_t NextRendererId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

}  // namespace

Renderer::Renderer() : id_(NextRendererId()) {}

std::shared_ptr<Material> Renderer::SharedMaterial() const {
    return materials.empty() ? nullptr : materials.front();
}

// Replaces only the first slot; materials for later sub-meshes stay.
void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials.empty())
        materials.push_back(std::move(material));
    else
        materials.front() = std::move(material);
}

void Renderer::SetPropertyBlock(const PropertyBlock& block) {
    block_.Values().Merge(block.Values());
}

int Renderer::Layer() const {
    return gameObject().Layer();
}

const Mesh* MeshRenderer::DrawnMesh() const {
    const MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
    return filter ? filter->mesh.get() : nullptr;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= weights_.size())
        return 0.0f;
    return weights_[static_cast<size_t>(index)];
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0)
        return;
    // Gaps fill with 0: setting index 3 on an empty list leaves four entries.
    if (static_cast<size_t>(index) >= weights_.size())
        weights_.resize(static_cast<size_t>(index) + 1, 0.0f);
    if (weights_[static_cast<size_t>(index)] != weight) {
        weights_[static_cast<size_t>(index)] = weight;
        ++weightsVersion_;
    }
}

bool SkinnedMeshRenderer::HasActiveBlendShapes() const {
    if (!sharedMesh)
        return false;
    const size_t shapes = static_cast<size_t>(sharedMesh->BlendShapeCount());
    // Weights beyond the mesh's shapes are stored but do not count as active.
    for (size_t i = 0; i < weights_.size() && i < shapes; ++i) {
        if (weights_[i] != 0.0f)
            return true;
    }
    return false;
}

}  // namespace host
