/*
 * Stores mesh geometry on the CPU and tracks its changes. Each setter replaces data and raises
 * version_, which together with the id tells GpuMeshCache when its copy is out of date, so a new
 * mutator of uploaded data must raise it too. Setters accept arrays of mismatched length, which
 * lets a mesh be filled in any order; Validate judges the finished result, and ApplyBlendShapes
 * computes deformed positions without touching the mesh.
 */
#include "host/render/mesh.h"

#include <algorithm>
#include <atomic>

namespace host {
namespace {

// Starts at 1, leaving 0 to mean "no mesh" in a new GpuMesh entry. The atomic counter keeps ids
// distinct across threads.
uint64_t NextMeshId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

}  // namespace

Mesh::Mesh() : id_(NextMeshId()) {}

Mesh::Mesh(std::string name) : id_(NextMeshId()), name_(std::move(name)) {}

Mesh::Mesh(const Mesh& other)
    : id_(NextMeshId()),
      name_(other.name_),
      vertices_(other.vertices_),
      normals_(other.normals_),
      colors_(other.colors_),
      uv_(other.uv_),
      subMeshes_(other.subMeshes_),
      blendShapes_(other.blendShapes_),
      bounds_(other.bounds_) {}

// Unlike the copy constructor this keeps the target's id, since it is the same mesh with new
// content; the raised version is what makes caches reload it.
Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other)
        return *this;
    name_ = other.name_;
    vertices_ = other.vertices_;
    normals_ = other.normals_;
    colors_ = other.colors_;
    uv_ = other.uv_;
    subMeshes_ = other.subMeshes_;
    blendShapes_ = other.blendShapes_;
    bounds_ = other.bounds_;
    ++version_;
    return *this;
}

void Mesh::SetVertices(std::vector<Vec3> vertices) {
    vertices_ = std::move(vertices);
    RecalculateBounds();
    ++version_;
}

void Mesh::SetNormals(std::vector<Vec3> normals) {
    normals_ = std::move(normals);
    ++version_;
}

void Mesh::SetColors(std::vector<Color> colors) {
    colors_ = std::move(colors);
    ++version_;
}

void Mesh::SetUv(std::vector<Vec2> uv) {
    uv_ = std::move(uv);
    ++version_;
}

void Mesh::SetSubMeshCount(int count) {
    subMeshes_.resize(static_cast<size_t>(std::max(count, 0)));
    ++version_;
}

const std::vector<uint32_t>& Mesh::Indices(int subMesh) const {
    // A static empty list lets an out-of-range sub-mesh return a reference that stays valid.
    static const std::vector<uint32_t> none;
    if (subMesh < 0 || subMesh >= SubMeshCount())
        return none;
    return subMeshes_[static_cast<size_t>(subMesh)];
}

void Mesh::SetIndices(std::vector<uint32_t> indices, int subMesh) {
    if (subMesh < 0)
        return;
    // Writing past the end grows the list, and the sub-meshes in between stay empty.
    if (subMesh >= SubMeshCount())
        subMeshes_.resize(static_cast<size_t>(subMesh) + 1);
    subMeshes_[static_cast<size_t>(subMesh)] = std::move(indices);
    ++version_;
}

void Mesh::SetTriangles(std::span<const int32_t> triangles, int subMesh) {
    std::vector<uint32_t> indices;
    indices.reserve(triangles.size());
    // Leftover indices that do not fill a triangle are dropped: 7 entries give two triangles. A
    // negative index drops its whole triangle, before the cast could turn it into a huge vertex
    // number.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        if (triangles[i] < 0 || triangles[i + 1] < 0 || triangles[i + 2] < 0)
            continue;
        for (size_t k = 0; k < 3; ++k)
            indices.push_back(static_cast<uint32_t>(triangles[i + k]));
    }
    SetIndices(std::move(indices), subMesh);
}

size_t Mesh::IndexCount() const {
    size_t count = 0;
    for (const auto& indices : subMeshes_)
        count += indices.size();
    return count;
}

int Mesh::AddBlendShape(std::string name, std::vector<Vec3> deltaPositions) {
    blendShapes_.push_back({std::move(name), std::move(deltaPositions)});
    ++version_;
    return BlendShapeCount() - 1;
}

int Mesh::BlendShapeIndex(std::string_view name) const {
    for (size_t i = 0; i < blendShapes_.size(); ++i) {
        // With duplicate names, the first shape added wins.
        if (blendShapes_[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

void Mesh::ClearBlendShapes() {
    blendShapes_.clear();
    ++version_;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds{};
        return;
    }
    Vec3 lo = vertices_.front();
    Vec3 hi = lo;
    for (const Vec3& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    // Centre and full size: corners (-1,0,0) and (3,2,0) give centre (1,1,0) and size (4,2,0).
    bounds_ = Bounds{(lo + hi) * 0.5f, hi - lo};
}

// Sums the face normals around each vertex, then normalises, so large triangles count for more and
// shared vertices come out smooth. Vertices must be set first.
void Mesh::RecalculateNormals() {
    std::vector<Vec3> normals(vertices_.size(), Vec3(0.0f));
    for (const auto& indices : subMeshes_) {
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
            // Indices may have been set before the vertices they refer to, so a triangle out of
            // range is skipped rather than read.
            if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size())
                continue;
            // The cross product's length is twice the triangle's area, which is the weight we want.
            Vec3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            normals[a] += face;
            normals[b] += face;
            normals[c] += face;
        }
    }
    for (Vec3& n : normals) {
        float length = glm::length(n);
        // Unused vertices and those whose faces cancel out keep a zero normal, avoiding a division
        // by zero.
        n = length > 1e-12f ? n / length : Vec3(0.0f);
    }
    SetNormals(std::move(normals));
}

// The name and id survive, so it is still the same mesh to a cache.
void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    colors_.clear();
    uv_.clear();
    subMeshes_.clear();
    blendShapes_.clear();
    bounds_ = Bounds{};
    ++version_;
}

// Returns an empty string for a drawable mesh, otherwise the first problem found. A mesh with no
// vertices and no indices passes.
std::string Mesh::Validate() const {
    const size_t n = vertices_.size();
    auto wrongLength = [n](size_t size, const char* what) -> std::string {
        // Normals, colours and uv are optional, so an empty array is fine; a partly filled one is
        // not.
        if (size == 0 || size == n)
            return {};
        return std::string(what) + " has " + std::to_string(size) + " entries for " + std::to_string(n) +
               " vertices";
    };
    for (std::string error : {wrongLength(normals_.size(), "normals"), wrongLength(colors_.size(), "colours"),
                              wrongLength(uv_.size(), "uv")}) {
        if (!error.empty())
            return "mesh '" + name_ + "': " + error;
    }
    for (size_t s = 0; s < subMeshes_.size(); ++s) {
        const auto& indices = subMeshes_[s];
        if (indices.size() % 3 != 0)
            return "mesh '" + name_ + "': sub-mesh " + std::to_string(s) + " has " +
                   std::to_string(indices.size()) + " indices, not a multiple of 3";
        for (uint32_t index : indices) {
            if (index >= n)
                return "mesh '" + name_ + "': sub-mesh " + std::to_string(s) + " uses vertex " +
                       std::to_string(index) + " of " + std::to_string(n);
        }
    }
    for (const BlendShape& shape : blendShapes_) {
        // Deltas are matched to vertices by position in the array, so unlike the optional arrays
        // an empty list fails here unless the mesh has no vertices.
        if (shape.deltaPositions.size() != n)
            return "mesh '" + name_ + "': blend shape '" + shape.name + "' has " +
                   std::to_string(shape.deltaPositions.size()) + " deltas for " + std::to_string(n) +
                   " vertices";
    }
    return {};
}

void ApplyBlendShapes(const Mesh& mesh, std::span<const float> weights, std::vector<Vec3>& out) {
    const auto& base = mesh.Vertices();
    out.assign(base.begin(), base.end());
    const auto& shapes = mesh.BlendShapes();
    // Missing weights count as zero and surplus ones are ignored.
    for (size_t s = 0; s < shapes.size() && s < weights.size(); ++s) {
        // Weights are percentages: 50 adds half of each delta. Values outside 0..100 are not
        // clamped, so 150 overshoots and -50 pushes the other way.
        float w = weights[s] / 100.0f;
        if (w == 0.0f || shapes[s].deltaPositions.size() != out.size())
            continue;
        const auto& deltas = shapes[s].deltaPositions;
        for (size_t i = 0; i < out.size(); ++i)
            out[i] += deltas[i] * w;
    }
}

}  // namespace host
