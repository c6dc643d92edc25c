/*
 * Generates solid meshes from numbers alone: each shape fills a local Geometry with vertices,
 * normals, colours and triangle indices, and Finish turns that into a mesh. Flat surfaces go
 * through Polygon, which fixes the winding itself, so callers only supply points in order around
 * the face. Round surfaces add shared vertices and write their triangles directly. MakeFlat works
 * the other way, taking a finished mesh apart and refilling it in place.
 */
#include "meshes/recipe_shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace annelid {

namespace {

constexpr float kPi = 3.14159265358979f;

// Vertex lists being filled for one shape.
struct Geometry {
    std::vector<host::Vec3> vertices;
    std::vector<host::Vec3> normals;
    std::vector<host::Color> colors;
    std::vector<uint32_t> indices;

    // The three vertex lists grow together, so the returned index is valid in each of them.
    uint32_t Add(host::Vec3 p, host::Vec3 n, host::Color c) {
        vertices.push_back(p);
        normals.push_back(n);
        colors.push_back(c);
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    // A flat convex polygon, wound so it faces along `normal`.
    void Polygon(std::span<const host::Vec3> points, host::Vec3 normal, host::Color color) {
        if (points.size() < 3)
            return;
        const auto base = static_cast<uint32_t>(vertices.size());
        for (const host::Vec3& p : points)
            Add(p, normal, color);
        // The first three points decide the winding for the whole polygon, so they must not lie on
        // one line.
        const bool flip = glm::dot(glm::cross(points[1] - points[0], points[2] - points[0]), normal) < 0.0f;
        // A fan from the first point: four points give (0, 1, 2) and (0, 2, 3). This only fills
        // the outline correctly when it is convex.
        for (uint32_t i = 1; i + 1 < points.size(); ++i) {
            if (flip)
                Triangle(base, base + i + 1, base + i);
            else
                Triangle(base, base + i, base + i + 1);
        }
    }
    // Moves the lists out, so the Geometry is spent afterwards.
    std::shared_ptr<host::Mesh> Finish() {
        auto mesh = std::make_shared<host::Mesh>();
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetColors(std::move(colors));
        mesh->SetIndices(std::move(indices));
        return mesh;
    }
};

// The points of `points` that lie furthest along `n`, ordered around their centre.
std::vector<host::Vec3> SupportFace(std::span<const host::Vec3> points, host::Vec3 n) {
    float best = -1e30f;
    for (const host::Vec3& p : points)
        best = std::max(best, glm::dot(p, n));
    std::vector<host::Vec3> face;
    for (const host::Vec3& p : points) {
        // The tolerance takes in points that differ only by rounding. Duplicates are dropped
        // because without a bevel the three points of a box corner coincide, and repeats would
        // leave triangles without area.
        if (glm::dot(p, n) > best - 1e-5f && std::find(face.begin(), face.end(), p) == face.end())
            face.push_back(p);
    }
    host::Vec3 centre(0.0f);
    for (const host::Vec3& p : face)
        centre += p;
    centre /= static_cast<float>(face.size());
    // u and v span the face's plane. The helper axis changes when n is close to y, where the cross
    // product would shrink towards zero and could not be normalized.
    const host::Vec3 u = glm::normalize(std::abs(n.y) < 0.9f ? glm::cross(n, host::Vec3(0, 1, 0))
                                                             : glm::cross(n, host::Vec3(1, 0, 0)));
    const host::Vec3 v = glm::cross(n, u);
    // Sorting by angle around the centre turns the loose points into an outline that Polygon can
    // fan.
    std::sort(face.begin(), face.end(), [&](const host::Vec3& a, const host::Vec3& b) {
        return std::atan2(glm::dot(a - centre, v), glm::dot(a - centre, u)) <
               std::atan2(glm::dot(b - centre, v), glm::dot(b - centre, u));
    });
    return face;
}

}  // namespace

std::shared_ptr<host::Mesh> MakeBeveledBox(host::Vec3 size, float bevel, host::Color color,
                                           std::optional<host::Color> top) {
    const host::Vec3 h = size * 0.5f;
    // Kept below the smallest half size so the flat faces never vanish: a unit cube has half size
    // 0.5 and takes a bevel of at most 0.495.
    const float b = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.99f);
    std::vector<host::Vec3> corners;
    for (int sx : {-1, 1}) {
        for (int sy : {-1, 1}) {
            for (int sz : {-1, 1}) {
                const host::Vec3 s(static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(sz));
                // Each corner becomes three points, one on each flat face that meets there, drawn
                // in by the bevel along the other two axes. That makes 24 points in total.
                corners.push_back(s * host::Vec3(h.x, h.y - b, h.z - b));
                corners.push_back(s * host::Vec3(h.x - b, h.y, h.z - b));
                corners.push_back(s * host::Vec3(h.x - b, h.y - b, h.z));
            }
        }
    }
    Geometry g;
    // The 26 directions around a cube stand for 6 faces, 12 edges and 8 corners. With a bevel, the
    // furthest points form a quad for a face or an edge and a triangle for a corner.
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dz = -1; dz <= 1; ++dz) {
                const int axes = std::abs(dx) + std::abs(dy) + std::abs(dz);
                // Without a bevel only the six faces have any area.
                if (axes == 0 || (b <= 0.0f && axes > 1))
                    continue;
                const host::Vec3 n = glm::normalize(
                    host::Vec3(static_cast<float>(dx), static_cast<float>(dy), static_cast<float>(dz)));
                const std::vector<host::Vec3> face = SupportFace(corners, n);
                // Any upward part takes the top colour, so the bevels around the upper face do
                // too.
                g.Polygon(face, n, dy > 0 && top ? *top : color);
            }
        }
    }
    return g.Finish();
}

std::shared_ptr<host::Mesh> MakeCylinder(float radiusBottom, float radiusTop, float height, int sides,
                                         host::Color color, std::optional<host::Color> top) {
    Geometry g;
    const float y0 = -height * 0.5f, y1 = height * 0.5f;
    // Tilts the side normals to match the taper: radii 1 and 0 over a height of 1 give slope 1, so
    // the normals point 45 degrees upward.
    const float slope = height > 0.0f ? (radiusBottom - radiusTop) / height : 0.0f;
    // Runs one step past the last side, so the first pair of vertices is repeated to close the
    // wall. Pair i has its bottom vertex at 2i and its top vertex at 2i + 1.
    for (int i = 0; i <= sides; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
        const float c = std::cos(a), s = std::sin(a);
        const host::Vec3 n = glm::normalize(host::Vec3(c, slope, s));
        g.Add({c * radiusBottom, y0, s * radiusBottom}, n, color);
        g.Add({c * radiusTop, y1, s * radiusTop}, n, color);
        if (i > 0) {
            const auto k = static_cast<uint32_t>(2 * i);
            // For i = 1 the two triangles are (0, 1, 3) and (0, 3, 2).
            g.Triangle(k - 2, k - 1, k + 1);
            g.Triangle(k - 2, k + 1, k);
        }
    }
    // Caps get their own vertices, since the rim needs a flat normal here and a slanted one on the
    // side. A radius of 0, as at a cone's tip, gets no cap.
    auto cap = [&](float y, float r, host::Vec3 n, host::Color col) {
        if (r <= 0.0f)
            return;
        std::vector<host::Vec3> ring;
        for (int i = 0; i < sides; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
            ring.push_back({std::cos(a) * r, y, std::sin(a) * r});
        }
        g.Polygon(ring, n, col);
    };
    cap(y0, radiusBottom, {0, -1, 0}, color);
    cap(y1, radiusTop, {0, 1, 0}, top.value_or(color));
    return g.Finish();
}

std::shared_ptr<host::Mesh> MakeSphere(float radius, int rings, int sides, host::Color color) {
    Geometry g;
    for (int r = 0; r <= rings; ++r) {
        const float polar = kPi * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s <= sides; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(sides);
            const host::Vec3 n(std::sin(polar) * std::cos(a), std::cos(polar), std::sin(polar) * std::sin(a));
            g.Add(n * radius, n, color);
        }
    }
    // Each ring holds one vertex more than there are sides, because its first position is repeated
    // at the end.
    const auto row = static_cast<uint32_t>(sides + 1);
    for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r) {
        for (uint32_t s = 0; s < static_cast<uint32_t>(sides); ++s) {
            const uint32_t a = r * row + s, b = a + row;
            // At a pole the whole ring falls on one point, so one triangle of each quad has no
            // area and is left out. With 2 rings and 4 sides, 4 + 4 = 8 triangles remain.
            if (r > 0)
                g.Triangle(a, a + 1, b);
            if (r + 1 < static_cast<uint32_t>(rings))
                g.Triangle(a + 1, b + 1, b);
        }
    }
    return g.Finish();
}

std::shared_ptr<host::Mesh> MakeExtrusion(std::span<const host::Vec2> outline, float height,
                                          host::Color color, std::optional<host::Color> top) {
    Geometry g;
    float area = 0.0f;
    for (size_t i = 0; i < outline.size(); ++i) {
        const host::Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        // Sums to twice the signed area; only the sign is used, to tell which way the outline
        // runs.
        area += a.x * b.y - b.x * a.y;
    }
    std::vector<host::Vec3> lower, upper;
    for (const host::Vec2& p : outline) {
        lower.push_back({p.x, 0.0f, p.y});
        upper.push_back({p.x, height, p.y});
    }
    g.Polygon(lower, {0, -1, 0}, color);
    g.Polygon(upper, {0, 1, 0}, top.value_or(color));
    for (size_t i = 0; i < outline.size(); ++i) {
        const size_t j = (i + 1) % outline.size();
        const host::Vec2 edge = outline[j] - outline[i];
        // Outward for either winding of the outline.
        host::Vec3 n = glm::normalize(host::Vec3(edge.y, 0.0f, -edge.x));
        // A negative sum means the outline runs the other way, so the edge's perpendicular points
        // inward and must be turned round.
        if (area < 0.0f)
            n = -n;
        // Each wall has four vertices of its own, which keeps the edges between walls hard.
        const std::array<host::Vec3, 4> quad{lower[i], lower[j], upper[j], upper[i]};
        g.Polygon(quad, n, color);
    }
    return g.Finish();
}

void MakeFlat(host::Mesh& mesh) {
    const auto& v = mesh.Vertices();
    const auto& c = mesh.Colors();
    std::vector<host::Vec3> vertices, normals;
    std::vector<host::Color> colors;
    std::vector<uint32_t> indices;
    const std::vector<uint32_t>& source = mesh.Indices(0);
    for (size_t t = 0; t + 2 < source.size(); t += 3) {
        const host::Vec3 a = v[source[t]], b = v[source[t + 1]], d = v[source[t + 2]];
        host::Vec3 n = glm::cross(b - a, d - a);
        // A triangle without area has no direction; it gets an upward normal instead of a division
        // by zero.
        n = glm::dot(n, n) > 0.0f ? glm::normalize(n) : host::Vec3(0, 1, 0);
        for (size_t k = 0; k < 3; ++k) {
            const uint32_t i = source[t + k];
            indices.push_back(static_cast<uint32_t>(vertices.size()));
            vertices.push_back(v[i]);
            normals.push_back(n);
            // A mesh without colours comes out white.
            colors.push_back(c.empty() ? host::Color{1, 1, 1, 1} : c[i]);
        }
    }
    // The old lists are read through references up to here, so the mesh may be emptied only once
    // the new lists are complete.
    mesh.Clear();
    mesh.SetVertices(std::move(vertices));
    mesh.SetNormals(std::move(normals));
    mesh.SetColors(std::move(colors));
    mesh.SetIndices(std::move(indices));
}

}  // namespace annelid
