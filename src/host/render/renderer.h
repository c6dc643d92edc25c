#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "host/core/component.h"
#include "host/core/registry.h"
#include "host/render/asset_fields.h"
#include "host/render/material.h"
#include "host/render/mesh.h"
#include "host/render/property_block.h"

namespace host {

// Something drawn with materials: sub-mesh i of its mesh is drawn with
// material i (sub-meshes without a material are not drawn). It is drawn while
// its object is active, it is enabled and a camera's culling mask holds its
// object's layer.
class Renderer : public Component {
public:
    Renderer();

    std::vector<std::shared_ptr<Material>> materials;
    bool castShadows = true;
    bool receiveShadows = true;

    // The first material, or none.
    std::shared_ptr<Material> SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // Merges `block` into this renderer's values key by key.
    void SetPropertyBlock(const PropertyBlock& block);
    void GetPropertyBlock(PropertyBlock& out) const { out = block_; }
    const PropertyBlock& PropertyValues() const { return block_; }
    void ClearPropertyBlock() { block_.Clear(); }

    int Layer() const;
    // The mesh to draw this frame, or none.
    virtual const Mesh* DrawnMesh() const = 0;
    // Unique for the life of the process (GPU caches key per-renderer buffers on it).
    uint64_t Id() const { return id_; }

protected:
    template <class T>
    static void DescribeRenderer(ComponentFields<T>& f) {
        using Materials = std::vector<std::shared_ptr<Material>>;
        f.Field("materials", static_cast<Materials T::*>(&Renderer::materials))
            .Field("castShadows", static_cast<bool T::*>(&Renderer::castShadows))
            .Field("receiveShadows", static_cast<bool T::*>(&Renderer::receiveShadows));
    }

private:
    uint64_t id_;
    PropertyBlock block_;
};

// Draws the mesh of the MeshFilter on the same object.
class MeshRenderer : public Renderer {
public:
    const Mesh* DrawnMesh() const override;
    static void Describe(ComponentFields<MeshRenderer>& f) { DescribeRenderer(f); }
};

// Draws its own mesh deformed by blend-shape weights (0 leaves a shape out,
// 100 applies it fully).
class SkinnedMeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> sharedMesh;

    const Mesh* DrawnMesh() const override { return sharedMesh.get(); }

    float GetBlendShapeWeight(int index) const;
    // Indices past the mesh's shapes are kept, in case the mesh gains them later; negative ones are ignored.
    void SetBlendShapeWeight(int index, float weight);
    std::span<const float> BlendShapeWeights() const { return weights_; }
    bool HasActiveBlendShapes() const;
    // Bumped whenever a weight changes.
    uint64_t WeightsVersion() const { return weightsVersion_; }

    static void Describe(ComponentFields<SkinnedMeshRenderer>& f) {
        DescribeRenderer(f);
        f.Field("sharedMesh", &SkinnedMeshRenderer::sharedMesh)
            .Field("blendShapeWeights", &SkinnedMeshRenderer::weights_);
    }

private:
    std::vector<float> weights_;
    uint64_t weightsVersion_ = 1;
};

}  // namespace host
