#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/core/math.h"
#include "host/render/mesh.h"

namespace annelid {

// Gathers faceted, vertex-coloured triangles (each face its own vertices and
// normal) and makes one mesh of them: the low-poly look of the planet.
class FlatMesh {
public:
    void Reserve(std::size_t triangles);
    // Counter-clockwise seen from the side it faces.
    void AddTriangle(host::Vec3 a, host::Vec3 b, host::Vec3 c, host::Color color);
    void AddQuad(host::Vec3 a, host::Vec3 b, host::Vec3 c, host::Vec3 d, host::Color color);
    // A fan from `centre` over the outline, counter-clockwise seen from outside.
    void AddFan(host::Vec3 centre, const std::vector<host::Vec3>& outline, host::Color color);
    // The quad a-b-c-d turned, if need be, to face along `towards`.
    void AddQuadFacing(host::Vec3 a, host::Vec3 b, host::Vec3 c, host::Vec3 d, host::Vec3 towards,
                       host::Color color);
    // Appends `other` moved by `placement`.
    void Append(const host::Mesh& other, const host::Mat4& placement);
    std::shared_ptr<host::Mesh> Build(std::string name) const;
    std::size_t VertexCount() const { return vertices_.size(); }

private:
    std::vector<host::Vec3> vertices_;
    std::vector<host::Vec3> normals_;
    std::vector<host::Color> colors_;
    std::vector<uint32_t> indices_;
};

// Shapes standing on the origin about +y, `sides` facets round, `turn` of a facet turned.
// A cone or a cylinder from radius r0 at y0 to r1 at y1 (closed on top), open below.
void AddFrustum(FlatMesh& mesh, float y0, float r0, float y1, float r1, int sides, host::Color color,
                float turn = 0.0f);
// Two cones base to base round `centre`: rocks, bushes, crystals, gems.
void AddBipyramid(FlatMesh& mesh, host::Vec3 centre, float radius, float below, float above, int sides,
                  host::Color color, float turn = 0.0f);

}  // namespace annelid
