#include "host/render/gl/gpu_mesh_cache.h"

#include <epoxy/gl.h>

#include "host/render/renderer.h"

namespace host {
namespace {

constexpr int kFloatsPerVertex = 12;  // position 3, normal 3, colour 4, uv 2
// The lit shader takes a normal this long for a face's own (it looks for over 2).
constexpr float kFlatNormalLength = 4.0f;

}  // namespace

// The GL context must still be current here, since both tables are released through GL calls.
GpuMeshCache::~GpuMeshCache() {
    for (auto& [id, gpu] : meshes_)
        Free(gpu);
    for (auto& [id, gpu] : deformed_)
        Free(gpu);
}

void GpuMeshCache::Free(GpuMesh& gpu) {
    if (gpu.vao)
        glDeleteVertexArrays(1, &gpu.vao);
    // GL ignores the name 0 when deleting, so an entry that was never uploaded passes through
    // harmlessly.
    GLuint buffers[] = {gpu.vbo, gpu.ibo};
    glDeleteBuffers(2, buffers);
    gpu.vao = gpu.vbo = gpu.ibo = 0;
}

const GpuMesh* GpuMeshCache::Get(const Mesh& mesh, long long frame) {
    GpuMesh& gpu = meshes_[mesh.Id()];
    gpu.lastUsed = frame;
    // Mesh ids start at 1 and a new entry holds 0, so the first lookup is sure to get past this
    // test.
    if (gpu.meshVersion != mesh.Version() || gpu.meshId != mesh.Id()) {
        gpu.meshId = mesh.Id();
        // Stored before validation, so a mesh that fails is not checked again until its version
        // changes.
        gpu.meshVersion = mesh.Version();
        gpu.drawable = mesh.Validate().empty();
        if (gpu.drawable)
            Upload(gpu, mesh, mesh.Vertices());
    }
    return gpu.drawable ? &gpu : nullptr;
}

const GpuMesh* GpuMeshCache::GetDeformed(const SkinnedMeshRenderer& renderer, const Mesh& mesh,
                                         long long frame) {
    // Keyed by renderer rather than mesh, because two renderers can share a mesh yet hold
    // different weights.
    GpuMesh& gpu = deformed_[renderer.Id()];
    gpu.lastUsed = frame;
    if (gpu.meshId != mesh.Id() || gpu.meshVersion != mesh.Version() ||
        gpu.weightsVersion != renderer.WeightsVersion()) {
        gpu.meshId = mesh.Id();
        gpu.meshVersion = mesh.Version();
        gpu.weightsVersion = renderer.WeightsVersion();
        gpu.drawable = mesh.Validate().empty();
        if (gpu.drawable) {
            ApplyBlendShapes(mesh, renderer.BlendShapeWeights(), positionScratch_);
            Upload(gpu, mesh, positionScratch_);
        }
    }
    return gpu.drawable ? &gpu : nullptr;
}

void GpuMeshCache::Upload(GpuMesh& gpu, const Mesh& mesh, std::span<const Vec3> positions) {
    const size_t n = mesh.VertexCount();
    const bool hasNormals = mesh.Normals().size() == n;
    const bool hasColors = mesh.Colors().size() == n;
    const bool hasUv = mesh.Uv().size() == n;
    const auto normalAt = [&](uint32_t i) { return hasNormals ? mesh.Normals()[i] : Vec3(0.0f); };
    const auto lacksNormal = [&](uint32_t i) { return glm::dot(normalAt(i), normalAt(i)) < 1e-8f; };
    vertexScratch_.clear();
    vertexScratch_.reserve(n * kFloatsPerVertex);
    const auto put = [&](uint32_t i, Vec3 normal) {
        const Vec3 p = positions[i];
        const Color c = hasColors ? mesh.Colors()[i] : Color{1.0f, 1.0f, 1.0f, 1.0f};
        const Vec2 uv = hasUv ? mesh.Uv()[i] : Vec2(0.0f);
        const float values[kFloatsPerVertex] = {p.x, p.y, p.z, normal.x, normal.y, normal.z,
                                                c.r, c.g, c.b, c.a,      uv.x,     uv.y};
        vertexScratch_.insert(vertexScratch_.end(), std::begin(values), std::end(values));
    };
    for (uint32_t i = 0; i < n; ++i)
        put(i, normalAt(i));
    indexScratch_.clear();
    gpu.ranges.clear();
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        const auto& indices = mesh.Indices(s);
        gpu.ranges.emplace_back(static_cast<uint32_t>(indexScratch_.size()),
                                static_cast<uint32_t>(indices.size()));
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            const uint32_t corners[3] = {indices[t], indices[t + 1], indices[t + 2]};
            if (!lacksNormal(corners[0]) && !lacksNormal(corners[1]) && !lacksNormal(corners[2])) {
                indexScratch_.insert(indexScratch_.end(), std::begin(corners), std::end(corners));
                continue;
            }
            // A face without normals gets its own corners with the face's normal,
            // marked by its length for the shader to turn toward the eye (such a
            // face is lit alike from either side). The shader then needs no
            // screen-space derivatives, which a CPU renderer pays for everywhere.
            const Vec3 a = positions[corners[0]];
            const Vec3 cross = glm::cross(positions[corners[1]] - a, positions[corners[2]] - a);
            const float length = glm::length(cross);
            const Vec3 flat = (length > 0.0f ? cross / length : Vec3(0.0f, 1.0f, 0.0f)) * kFlatNormalLength;
            for (uint32_t corner : corners) {
                indexScratch_.push_back(static_cast<uint32_t>(vertexScratch_.size() / kFloatsPerVertex));
                put(corner, flat);
            }
        }
    }

    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
        const GLsizei stride = kFloatsPerVertex * sizeof(float);
        const int sizes[] = {3, 3, 4, 2};
        size_t offset = 0;
        for (GLuint location = 0; location < 4; ++location) {
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, sizes[location], GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offset * sizeof(float)));
            offset += static_cast<size_t>(sizes[location]);
        }
    } else {
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexScratch_.size() * sizeof(float)),
                 vertexScratch_.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexScratch_.size() * sizeof(uint32_t)),
                 indexScratch_.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    ++uploads_;
}

void GpuMeshCache::Sweep(long long frame, long long idleFrames) {
    for (auto* table : {&meshes_, &deformed_}) {
        for (auto it = table->begin(); it != table->end();) {
            // With idleFrames 60, an entry last used in frame 40 survives frame 100 and goes in
            // frame 101.
            if (frame - it->second.lastUsed > idleFrames) {
                Free(it->second);
                it = table->erase(it);
            } else {
                ++it;
            }
        }
    }
}

}  // namespace host
