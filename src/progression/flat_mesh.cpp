#include "progression/flat_mesh.h"

#include <cmath>

namespace annelid {

namespace {

constexpr float kPi = 3.14159265358979f;

host::Vec3 Ring(float radius, float y, int i, int sides, float turn = 0.0f) {
    const float angle = 2.0f * kPi * (static_cast<float>(i) + turn) / static_cast<float>(sides);
    return host::Vec3(radius * std::cos(angle), y, radius * std::sin(angle));
}

}  // namespace

// A cone or a cylinder cut square at both ends, `sides` facets round.
void AddFrustum(FlatMesh& mesh, float y0, float r0, float y1, float r1, int sides, host::Color color,
                float turn) {
    for (int i = 0; i < sides; ++i) {
        const host::Vec3 a = Ring(r0, y0, i, sides, turn);
        const host::Vec3 b = Ring(r0, y0, i + 1, sides, turn);
        const host::Vec3 c = Ring(r1, y1, i + 1, sides, turn);
        const host::Vec3 d = Ring(r1, y1, i, sides, turn);
        if (r1 > 0.0f)
            mesh.AddQuad(a, d, c, b, color);
        else
            mesh.AddTriangle(a, d, b, color);
        if (r1 > 0.0f)
            mesh.AddTriangle(host::Vec3(0.0f, y1, 0.0f), c, d, color);
    }
}

// Two cones base to base: rocks, bushes and crystals.
void AddBipyramid(FlatMesh& mesh, host::Vec3 centre, float radius, float below, float above, int sides,
                  host::Color color, float turn) {
    const host::Vec3 top = centre + host::Vec3(0.0f, above, 0.0f);
    const host::Vec3 bottom = centre - host::Vec3(0.0f, below, 0.0f);
    for (int i = 0; i < sides; ++i) {
        const host::Vec3 a = centre + Ring(radius, 0.0f, i, sides, turn);
        const host::Vec3 b = centre + Ring(radius, 0.0f, i + 1, sides, turn);
        mesh.AddTriangle(top, b, a, color);
        mesh.AddTriangle(bottom, a, b, color);
    }
}

void FlatMesh::Reserve(std::size_t triangles) {
    vertices_.reserve(triangles * 3);
    normals_.reserve(triangles * 3);
    colors_.reserve(triangles * 3);
    indices_.reserve(triangles * 3);
}

void FlatMesh::AddTriangle(host::Vec3 a, host::Vec3 b, host::Vec3 c, host::Color color) {
    host::Vec3 normal = glm::cross(b - a, c - a);
    const float length = glm::length(normal);
    normal = length > 0.0f ? normal / length : host::Vec3(0.0f, 1.0f, 0.0f);
    for (const host::Vec3& corner : {a, b, c}) {
        indices_.push_back(static_cast<uint32_t>(vertices_.size()));
        vertices_.push_back(corner);
        normals_.push_back(normal);
        colors_.push_back(color);
    }
}

void FlatMesh::AddQuad(host::Vec3 a, host::Vec3 b, host::Vec3 c, host::Vec3 d, host::Color color) {
    AddTriangle(a, b, c, color);
    AddTriangle(a, c, d, color);
}

void FlatMesh::AddQuadFacing(host::Vec3 a, host::Vec3 b, host::Vec3 c, host::Vec3 d, host::Vec3 towards,
                             host::Color color) {
    if (glm::dot(glm::cross(b - a, c - a), towards) < 0.0f)
        AddQuad(a, d, c, b, color);
    else
        AddQuad(a, b, c, d, color);
}

void FlatMesh::AddFan(host::Vec3 centre, const std::vector<host::Vec3>& outline, host::Color color) {
    for (std::size_t i = 0; i < outline.size(); ++i)
        AddTriangle(centre, outline[i], outline[(i + 1) % outline.size()], color);
}

void FlatMesh::Append(const host::Mesh& other, const host::Mat4& placement) {
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(placement)));
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    const auto& vertices = other.Vertices();
    const auto& normals = other.Normals();
    const auto& colors = other.Colors();
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertices_.push_back(host::Vec3(placement * host::Vec4(vertices[i], 1.0f)));
        normals_.push_back(i < normals.size() ? glm::normalize(normalMatrix * normals[i])
                                              : host::Vec3(0.0f, 1.0f, 0.0f));
        colors_.push_back(i < colors.size() ? colors[i] : host::Color{1.0f, 1.0f, 1.0f, 1.0f});
    }
    for (int sub = 0; sub < other.SubMeshCount(); ++sub) {
        for (uint32_t index : other.Indices(sub))
            indices_.push_back(base + index);
    }
}

std::shared_ptr<host::Mesh> FlatMesh::Build(std::string name) const {
    auto mesh = std::make_shared<host::Mesh>(std::move(name));
    mesh->SetVertices(vertices_);
    mesh->SetNormals(normals_);
    mesh->SetColors(colors_);
    mesh->SetIndices(indices_);
    return mesh;
}

}  // namespace annelid
