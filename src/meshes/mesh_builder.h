#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "host/core/math.h"
#include "host/render/combine_meshes.h"
#include "host/render/mesh.h"

namespace annelid {

// Exact-position key for shared polygon corners; 0 and -0 are the same corner.
struct Vec3Hash {
    size_t operator()(const host::Vec3& v) const noexcept;
};

// Colours of polygon corners looked up by position.
using VertexColors = std::unordered_map<host::Vec3, host::Color, Vec3Hash>;

// Assembles one mesh from placed pieces and free coloured polygons, so a whole
// terrain or a machine's decoration is drawn as a single object.
class MeshBuilder {
public:
    std::vector<host::CombineInstance> combineInstances;
    std::vector<host::Vec3> vertices;
    std::vector<host::Color> colors;
    std::vector<int32_t> triangles;
    std::unordered_map<host::Vec3, int32_t, Vec3Hash> vertexToInt;
    std::shared_ptr<host::Mesh> mesh;

    explicit MeshBuilder(std::shared_ptr<host::Mesh> target = nullptr) : mesh(std::move(target)) {}

    void Clear();
    // Places `m` by translation x rotation (Euler degrees) x scale; a missing mesh places nothing.
    void AddMesh(std::shared_ptr<const host::Mesh> m, host::Vec3 pos, host::Vec3 rot, host::Vec3 scale);
    // The index of a polygon corner. Shared corners at one position are made once;
    // the first colour given for that position wins.
    int32_t GetTriangle(host::Vec3 vertex, host::Color color, bool shared);
    // A convex polygon triangulated as a fan from its first point.
    void AddPolygon(bool shared, host::Color color, std::span<const host::Vec3> points);
    // The same, each corner coloured from `v2c`; a corner missing there is transparent black.
    void AddPolygon(bool shared, const VertexColors& v2c, std::span<const host::Vec3> points);
    // Appends the polygons so far as one more piece, unplaced.
    void WriteToMesh();
    // Replaces the target's contents with every piece and the polygons merged, making
    // the target on first use. Building twice without Clear gives the same mesh twice.
    std::shared_ptr<host::Mesh> GetMesh();

private:
    void Fan(std::span<const int32_t> corners);
    std::shared_ptr<host::Mesh> PolygonMesh() const;
};

}  // namespace annelid
