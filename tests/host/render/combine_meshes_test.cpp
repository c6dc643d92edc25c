#include "host/render/combine_meshes.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace annelid::testing {
namespace {

using namespace host;

const Color kWhite{1, 1, 1, 1};
const Color kRed{1, 0, 0, 1};

// Builds a triangle in the xy plane whose corners run counter-clockwise seen from +z, which agrees
// with the +z normals. The flags choose the optional attributes, so pieces with different sets can
// be mixed.
std::shared_ptr<Mesh> Triangle(bool normals, bool colors, bool uv) {
    auto mesh = std::make_shared<Mesh>("tri");
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    if (normals)
        mesh->SetNormals({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}});
    if (colors)
        mesh->SetColors({kRed, kRed, kRed});
    if (uv)
        mesh->SetUv({{0, 0}, {1, 0}, {0, 1}});
    mesh->SetIndices({0, 1, 2});
    return mesh;
}

TEST(CombineMeshes, GivesEveryVertexTheAttributesAnyPieceHasFilledWithDefaults) {
    std::vector<CombineInstance> pieces = {{Triangle(true, false, false), Mat4(1.0f)},
                                           {Triangle(false, true, true), Mat4(1.0f)}};
    Mesh merged;
    CombineMeshes(merged, pieces);

    // Vertices 0 to 2 come from the first piece, which has normals alone, and 3 to 5 from the
    // second, which has colours and uv but no normals.
    ASSERT_EQ(merged.VertexCount(), 6u);
    ASSERT_EQ(merged.Normals().size(), 6u);
    ASSERT_EQ(merged.Colors().size(), 6u);
    ASSERT_EQ(merged.Uv().size(), 6u);
    EXPECT_EQ(merged.Normals()[0], Vec3(0, 0, 1));
    EXPECT_EQ(merged.Normals()[3], Vec3(0.0f)) << "the second piece had no normals";
    EXPECT_EQ(merged.Colors()[0], kWhite) << "the first piece had no colours";
    EXPECT_EQ(merged.Colors()[3], kRed);
    EXPECT_EQ(merged.Uv()[0], Vec2(0.0f));
    // Vertex 4 is corner 1 of the second piece, hence its uv of (1, 0).
    EXPECT_EQ(merged.Uv()[4], Vec2(1, 0));
    // Validate returns a description of what is wrong, so empty text means the attribute arrays
    // and indices fit together.
    EXPECT_TRUE(merged.Validate().empty()) << merged.Validate();
}

TEST(CombineMeshes, LeavesOutAttributesNoPieceHas) {
    std::vector<CombineInstance> pieces = {{Triangle(false, true, false), Mat4(1.0f)}};
    Mesh merged;
    CombineMeshes(merged, pieces);
    EXPECT_TRUE(merged.Normals().empty());
    EXPECT_TRUE(merged.Uv().empty());
    EXPECT_EQ(merged.Colors().size(), 3u);
}

TEST(CombineMeshes, OffsetsIndicesIntoOneSubMeshAndPlacesVertices) {
    auto twoParts = std::make_shared<Mesh>();
    twoParts->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    twoParts->SetIndices({0, 1, 2}, 0);
    twoParts->SetIndices({1, 3, 2}, 1);
    std::vector<CombineInstance> pieces = {
        {Triangle(false, false, false), glm::translate(Mat4(1.0f), Vec3(10, 0, 0))},
        {twoParts, Mat4(1.0f)},
        {nullptr, Mat4(1.0f)},
    };
    Mesh merged("target");
    CombineMeshes(merged, pieces);

    EXPECT_EQ(merged.Name(), "target");
    ASSERT_EQ(merged.SubMeshCount(), 1);
    // The first piece brings 3 vertices, so the indices of the second move up by 3: {0, 1, 2}
    // becomes {3, 4, 5} and {1, 3, 2} becomes {4, 6, 5}. Both of its submeshes end up in submesh
    // 0.
    EXPECT_EQ(merged.Indices(0), (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 4, 6, 5}));
    // Corner (1, 0, 0) moved by 10 along x.
    EXPECT_EQ(merged.Vertices()[1], Vec3(11, 0, 0));
    EXPECT_EQ(merged.LocalBounds().max(), Vec3(11, 1, 0));
}

TEST(CombineMeshes, TurnsNormalsByTheInverseTransposeUnderNonUniformScale) {
    // A slanted face: under a stretch along x its normal must lean further towards y to stay perpendicular.
    auto slanted = std::make_shared<Mesh>();
    slanted->SetVertices({{0, 0, 0}, {1, -1, 0}, {0, 0, 1}});
    const Vec3 normal = glm::normalize(Vec3(1, 1, 0));
    slanted->SetNormals({normal, normal, normal});
    slanted->SetIndices({0, 1, 2});
    const Mat4 stretch = glm::scale(Mat4(1.0f), Vec3(2, 1, 1));
    std::vector<CombineInstance> pieces = {{slanted, stretch}};
    Mesh merged;
    CombineMeshes(merged, pieces);

    const Vec3 edge = merged.Vertices()[1] - merged.Vertices()[0];
    // The edge (1, -1, 0) becomes (2, -1, 0). Dividing the normal's x by the scale gives (0.5, 1,
    // 0), for a dot product of 1 - 1 = 0, and after normalising x is 1/√5. Applying the matrix
    // itself would give (2, 1, 0) and a dot product of 3.
    const Vec3 n = merged.Normals()[0];
    EXPECT_NEAR(glm::dot(n, edge), 0.0f, 1e-5f) << "normal stays perpendicular to the stretched face";
    EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
    EXPECT_NEAR(n.x, 1.0f / std::sqrt(5.0f), 1e-5f);
}

TEST(CombineMeshes, MirroringMatrixFlipsTrianglesSoTheyStillFaceOut) {
    std::vector<CombineInstance> pieces = {
        {Triangle(false, false, false), glm::scale(Mat4(1.0f), Vec3(-1, 1, 1))}};
    Mesh merged;
    CombineMeshes(merged, pieces);
    // A negative determinant reverses the winding seen from outside, so two corners of the
    // triangle are swapped to undo it.
    EXPECT_EQ(merged.Indices(0), (std::vector<uint32_t>{0, 2, 1}));
}

TEST(CombineMeshes, NoPiecesGiveAnEmptyMeshAndANewVersion) {
    Mesh merged;
    // The target starts with a vertex of its own, which must be gone afterwards: merging replaces
    // the content and does not add to it.
    merged.SetVertices({{1, 2, 3}});
    const uint64_t before = merged.Version();
    CombineMeshes(merged, {});
    EXPECT_EQ(merged.VertexCount(), 0u);
    EXPECT_EQ(merged.IndexCount(), 0u);
    // The version must rise even for an empty result, so that code comparing versions notices the
    // change.
    EXPECT_GT(merged.Version(), before);
}

TEST(CombineMeshes, CanMergeTheTargetIntoItself) {
    auto mesh = Triangle(true, true, false);
    std::vector<CombineInstance> pieces = {{mesh, Mat4(1.0f)},
                                           {mesh, glm::translate(Mat4(1.0f), Vec3(0, 0, 5))}};
    // The target is also both sources, so its old data must be read before it is overwritten.
    // Vertex 5 is corner 2 of the second placement: (0, 1, 0) moved by 5 along z.
    CombineMeshes(*mesh, pieces);
    EXPECT_EQ(mesh->VertexCount(), 6u);
    EXPECT_EQ(mesh->Vertices()[5], Vec3(0, 1, 5));
}

}  // namespace
}  // namespace annelid::testing
