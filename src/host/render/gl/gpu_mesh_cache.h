#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "host/core/math.h"
#include "host/render/mesh.h"

namespace host {

class SkinnedMeshRenderer;

// A mesh on the GPU: one interleaved vertex buffer, one index buffer and the
// index range of each sub-mesh.
struct GpuMesh {
    uint32_t vao = 0;
    uint32_t vbo = 0;
    uint32_t ibo = 0;
    std::vector<std::pair<uint32_t, uint32_t>> ranges;  // first index, count
    uint64_t meshId = 0;
    uint64_t meshVersion = 0;
    uint64_t weightsVersion = 0;
    long long lastUsed = 0;
    bool drawable = false;
};

// GPU copies of meshes, uploaded again when a mesh's version changes and freed
// when not drawn for a while. Meshes with active blend shapes get a deformed
// copy per renderer.
class GpuMeshCache {
public:
    GpuMeshCache() = default;
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;
    ~GpuMeshCache();

    // Null when the mesh cannot be drawn (Mesh::Validate fails).
    const GpuMesh* Get(const Mesh& mesh, long long frame);
    const GpuMesh* GetDeformed(const SkinnedMeshRenderer& renderer, const Mesh& mesh, long long frame);
    // Frees what has not been drawn in `idleFrames` frames.
    void Sweep(long long frame, long long idleFrames);
    size_t UploadsSoFar() const { return uploads_; }

private:
    void Upload(GpuMesh& gpu, const Mesh& mesh, std::span<const Vec3> positions);
    static void Free(GpuMesh& gpu);

    std::unordered_map<uint64_t, GpuMesh> meshes_;
    std::unordered_map<uint64_t, GpuMesh> deformed_;
    std::vector<float> vertexScratch_;
    std::vector<uint32_t> indexScratch_;
    std::vector<Vec3> positionScratch_;
    size_t uploads_ = 0;
};

}  // namespace host
