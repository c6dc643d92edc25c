#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/geometry.h"
#include "host/core/math.h"

namespace host {

// A morph target: how far each vertex moves when the shape's weight is 100.
struct BlendShape {
    std::string name;
    std::vector<Vec3> deltaPositions;
};

// Triangle geometry with optional per-vertex normals, colours and texture
// coordinates, split into sub-meshes (one material each). Every change bumps
// Version(), which is how a GPU copy knows it must upload again.
// Attribute lists are either empty or one entry per vertex.
class Mesh {
public:
    Mesh();
    explicit Mesh(std::string name);
    // A copy is a different mesh: it gets its own Id().
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    // Unique for the life of the process, so caches never mistake a new mesh for a freed one.
    uint64_t Id() const { return id_; }
    uint64_t Version() const { return version_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const std::vector<Vec3>& Vertices() const { return vertices_; }
    const std::vector<Vec3>& Normals() const { return normals_; }
    const std::vector<Color>& Colors() const { return colors_; }
    const std::vector<Vec2>& Uv() const { return uv_; }
    size_t VertexCount() const { return vertices_.size(); }

    // Also recomputes the bounds.
    void SetVertices(std::vector<Vec3> vertices);
    void SetNormals(std::vector<Vec3> normals);
    void SetColors(std::vector<Color> colors);
    void SetUv(std::vector<Vec2> uv);

    int SubMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    // Grows or shrinks the list of sub-meshes; new ones are empty.
    void SetSubMeshCount(int count);
    // Three indices per triangle. Setting a sub-mesh past the end adds empty ones before it.
    const std::vector<uint32_t>& Indices(int subMesh = 0) const;
    void SetIndices(std::vector<uint32_t> indices, int subMesh = 0);
    // The same from signed indices, as polygon builders produce them; negative ones are dropped
    // with their triangle.
    void SetTriangles(std::span<const int32_t> triangles, int subMesh = 0);
    size_t IndexCount() const;

    const std::vector<BlendShape>& BlendShapes() const { return blendShapes_; }
    int BlendShapeCount() const { return static_cast<int>(blendShapes_.size()); }
    // Returns the new shape's index. `deltaPositions` has one entry per vertex.
    int AddBlendShape(std::string name, std::vector<Vec3> deltaPositions);
    int BlendShapeIndex(std::string_view name) const;  // -1 if there is none
    void ClearBlendShapes();

    // The box around every vertex, in the mesh's own space.
    const Bounds& LocalBounds() const { return bounds_; }
    void RecalculateBounds();
    // Smooth normals: each vertex gets the area-weighted mean of its triangles' normals.
    void RecalculateNormals();

    // Empties every list and sub-mesh; the name and Id stay.
    void Clear();
    // For code that changed nothing through the setters but wants a re-upload.
    void MarkModified() { ++version_; }

    // Empty when the mesh can be drawn as it is; otherwise what is wrong with it
    // (an attribute list of the wrong length, an index past the last vertex).
    std::string Validate() const;

private:
    uint64_t id_;
    uint64_t version_ = 1;
    std::string name_;
    std::vector<Vec3> vertices_;
    std::vector<Vec3> normals_;
    std::vector<Color> colors_;
    std::vector<Vec2> uv_;
    std::vector<std::vector<uint32_t>> subMeshes_;
    std::vector<BlendShape> blendShapes_;
    Bounds bounds_;
};

// The positions of `mesh` with its blend shapes applied at `weights` (0..100
// each; missing weights count as 0). `out` is resized and reused.
void ApplyBlendShapes(const Mesh& mesh, std::span<const float> weights, std::vector<Vec3>& out);

}  // namespace host
