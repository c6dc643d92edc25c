/*
 * Merges placed meshes in two passes: the first counts vertices and indices and finds which
 * attributes occur, the second appends the transformed data to local lists. The target is cleared
 * only after all pieces have been read, so it may itself be one of the sources.
 */
#include "host/render/combine_meshes.h"

#include <vector>

namespace host {

void CombineMeshes(Mesh& target, std::span<const CombineInstance> pieces) {
    size_t vertexCount = 0;
    size_t indexCount = 0;
    bool anyNormals = false, anyColors = false, anyUv = false;
    for (const CombineInstance& piece : pieces) {
        if (!piece.mesh)
            continue;
        const Mesh& m = *piece.mesh;
        vertexCount += m.VertexCount();
        indexCount += m.IndexCount();
        anyNormals |= !m.Normals().empty();
        anyColors |= !m.Colors().empty();
        anyUv |= !m.Uv().empty();
    }

    std::vector<Vec3> vertices, normals;
    std::vector<Color> colors;
    std::vector<Vec2> uv;
    std::vector<uint32_t> indices;
    vertices.reserve(vertexCount);
    indices.reserve(indexCount);
    // Once an attribute is in use, every piece must add exactly one entry per vertex, or later
    // pieces would read their neighbours' values.
    if (anyNormals)
        normals.reserve(vertexCount);
    if (anyColors)
        colors.reserve(vertexCount);
    if (anyUv)
        uv.reserve(vertexCount);

    for (const CombineInstance& piece : pieces) {
        if (!piece.mesh)
            continue;
        const Mesh& m = *piece.mesh;
        const size_t n = m.VertexCount();
        // Taken before this piece's vertices are appended. After a first piece of 4 vertices,
        // index 2 of the second becomes 6.
        const auto base = static_cast<uint32_t>(vertices.size());
        const glm::mat3 linear(piece.transform);
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
        const bool mirrored = glm::determinant(linear) < 0.0f;

        for (const Vec3& v : m.Vertices())
            vertices.push_back(Vec3(piece.transform * Vec4(v, 1.0f)));
        // An attribute list of the wrong length is treated as missing rather than read past its end.
        if (anyNormals) {
            const bool has = m.Normals().size() == n;
            for (size_t i = 0; i < n; ++i) {
                Vec3 normal = has ? normalMatrix * m.Normals()[i] : Vec3(0.0f);
                float length = glm::length(normal);
                // Scaling changes a normal's length, so it is made unit length again; a zero
                // normal stays zero instead of being divided by zero.
                normals.push_back(length > 1e-12f ? normal / length : Vec3(0.0f));
            }
        }
        if (anyColors) {
            const bool has = m.Colors().size() == n;
            for (size_t i = 0; i < n; ++i)
                colors.push_back(has ? m.Colors()[i] : Color{1.0f, 1.0f, 1.0f, 1.0f});
        }
        if (anyUv) {
            const bool has = m.Uv().size() == n;
            for (size_t i = 0; i < n; ++i)
                uv.push_back(has ? m.Uv()[i] : Vec2(0.0f));
        }
        for (int s = 0; s < m.SubMeshCount(); ++s) {
            const auto& source = m.Indices(s);
            // One or two leftover indices at the end are ignored: 7 indices give two triangles.
            for (size_t i = 0; i + 2 < source.size(); i += 3) {
                // The whole triangle is dropped, since adding the base to a bad index could reach
                // another piece's vertices.
                if (source[i] >= n || source[i + 1] >= n || source[i + 2] >= n)
                    continue;
                indices.push_back(base + source[i]);
                // Swapping the last two corners reverses the winding: 0, 1, 2 becomes 0, 2, 1.
                indices.push_back(base + (mirrored ? source[i + 2] : source[i + 1]));
                indices.push_back(base + (mirrored ? source[i + 1] : source[i + 2]));
            }
        }
    }

    target.Clear();
    target.SetVertices(std::move(vertices));
    target.SetNormals(std::move(normals));
    target.SetColors(std::move(colors));
    target.SetUv(std::move(uv));
    target.SetIndices(std::move(indices), 0);
}

}  // namespace host
