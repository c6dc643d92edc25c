#include "meshes/mesh_builder.h"

#include <gtest/gtest.h>

#include <vector>

#include "mesh_markers.h"

namespace annelid::testing {
namespace {

const std::vector<host::Vec3> kSquare{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
// Touches kSquare along x = 1, so (1,0,0) and (1,0,1) are corners of both squares.
const std::vector<host::Vec3> kNextSquare{{1, 0, 0}, {2, 0, 0}, {2, 0, 1}, {1, 0, 1}};

TEST(MeshBuilder, SquareIsAFanOfTwoTriangles) {
    MeshBuilder builder;
    builder.AddPolygon(false, kRed, kSquare);
    EXPECT_EQ(builder.triangles, (std::vector<int32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(builder.vertices.size(), builder.colors.size());
}

TEST(MeshBuilder, SharedCornersAreMadeOnce) {
    struct Case {
        bool shared;
        size_t vertices;
    };
    // Two squares have 4 + 4 corners; sharing drops the 2 on the common edge and leaves 6. The
    // index count stays at 2 squares * 2 triangles * 3 = 12, since sharing changes which vertices
    // are named and not how many triangles there are.
    for (const Case c : {Case{true, 6}, Case{false, 8}}) {
        MeshBuilder builder;
        builder.AddPolygon(c.shared, kRed, kSquare);
        builder.AddPolygon(c.shared, kBlue, kNextSquare);
        EXPECT_EQ(builder.vertices.size(), c.vertices) << "shared " << c.shared;
        EXPECT_EQ(builder.triangles.size(), 12u);
        EXPECT_EQ(builder.GetMesh()->VertexCount(), c.vertices);
    }
}

TEST(MeshBuilder, FirstColourOfASharedCornerWins) {
    MeshBuilder builder;
    builder.AddPolygon(true, kRed, kSquare);
    builder.AddPolygon(true, kBlue, kNextSquare);
    // (1,0,0) was made red by the first square; the blue square reuses it.
    EXPECT_EQ(builder.colors[static_cast<size_t>(builder.vertexToInt.at({1, 0, 0}))], kRed);
    // The last corner made is (2,0,1): the final point of the blue square, (1,0,1), was already
    // there and adds no vertex.
    EXPECT_EQ(builder.colors.back(), kBlue);
}

TEST(MeshBuilder, NegativeZeroIsTheSameSharedCorner) {
    MeshBuilder builder;
    const int32_t a = builder.GetTriangle({0.0f, 0.0f, 0.0f}, kRed, true);
    // -0.0f equals 0.0f but has other bits, so a lookup that went by the bits would split this
    // corner in two.
    const int32_t b = builder.GetTriangle({-0.0f, 0.0f, -0.0f}, kBlue, true);
    EXPECT_EQ(a, b);
}

TEST(MeshBuilder, CornerColoursComeFromTheMapAndMissingOnesAreTransparentBlack) {
    MeshBuilder builder;
    VertexColors v2c{{{0, 0, 0}, kRed}, {{1, 0, 1}, kBlue}};
    builder.AddPolygon(false, v2c, kSquare);
    ASSERT_EQ(builder.colors.size(), 4u);
    EXPECT_EQ(builder.colors[0], kRed);
    EXPECT_EQ(builder.colors[1], (host::Color{0, 0, 0, 0}));
    EXPECT_EQ(builder.colors[2], kBlue);
}

TEST(MeshBuilder, FewerThanThreePointsAddNothing) {
    MeshBuilder builder;
    // Not even the corners may stay behind, as they would be vertices that no triangle uses. Both
    // colour overloads are tried, one with two points and one with none.
    builder.AddPolygon(true, kRed, std::vector<host::Vec3>{{0, 0, 0}, {1, 0, 0}});
    builder.AddPolygon(true, VertexColors{}, std::vector<host::Vec3>{});
    EXPECT_TRUE(builder.vertices.empty());
    EXPECT_TRUE(builder.triangles.empty());
}

TEST(MeshBuilder, EmptyBuilderGivesAnEmptyMesh) {
    MeshBuilder builder;
    auto mesh = builder.GetMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->VertexCount(), 0u);
    EXPECT_EQ(mesh->IndexCount(), 0u);
}

TEST(MeshBuilder, GetMeshKeepsTheTargetAndGivesTheSameResultTwice) {
    auto target = std::make_shared<host::Mesh>("Target");
    MeshBuilder builder(target);
    builder.AddMesh(Marker(kRed), {0, 0, 0}, {0, 0, 0}, {1, 1, 1});
    builder.AddPolygon(false, kBlue, kSquare);
    const auto first = builder.GetMesh();
    const size_t vertices = first->VertexCount();
    EXPECT_EQ(first, target);
    EXPECT_EQ(vertices, 3u + 4u);
    // The polygons must not be merged in a second time.
    EXPECT_EQ(builder.GetMesh()->VertexCount(), vertices);
    builder.Clear();
    EXPECT_EQ(builder.GetMesh()->VertexCount(), 0u);
    EXPECT_EQ(builder.mesh, target);
}

TEST(MeshBuilder, WriteToMeshAppendsThePolygonsAsAnUnplacedPiece) {
    MeshBuilder builder;
    builder.AddPolygon(false, kBlue, kSquare);
    builder.WriteToMesh();
    ASSERT_EQ(builder.combineInstances.size(), 1u);
    EXPECT_EQ(builder.combineInstances[0].mesh->VertexCount(), 4u);
    EXPECT_EQ(builder.combineInstances[0].transform, host::Mat4(1.0f));
}

TEST(MeshBuilder, PiecesArePlacedByTranslationRotationScale) {
    struct Case {
        host::Vec3 pos, rot, scale, tip;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0.4f}},
        {{2, 0, 3}, {0, 0, 0}, {1, 1, 1}, {2, 0, 3.4f}},
        {{0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0.4f, 0, 0}},  // +90 about y takes +z onto +x
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 2}, {0, 0, 0.8f}},   // scaled before turning
        {{0, 0, 0}, {0, 90, 0}, {1, 1, 2}, {0.8f, 0, 0}},
        {{0, 0, 0}, {-90, 0, 0}, {1, 1, 1}, {0, 0.4f, 0}},   // a negative x turn tips +z up
        {{1, 0, 1}, {-90, 90, 0}, {1, 1, 1}, {1, 0.4f, 1}},  // the y turn comes after x
    };
    for (const Case& c : cases) {
        MeshBuilder builder;
        builder.AddMesh(Marker(kRed), c.pos, c.rot, c.scale);
        const auto tips = Tips(*builder.GetMesh(), kRed);
        ASSERT_EQ(tips.size(), 1u);
        EXPECT_NEAR(tips[0].x, c.tip.x, 1e-5f);
        EXPECT_NEAR(tips[0].y, c.tip.y, 1e-5f);
        EXPECT_NEAR(tips[0].z, c.tip.z, 1e-5f);
    }
}

TEST(MeshBuilder, MissingPieceIsSkipped) {
    MeshBuilder builder;
    builder.AddMesh(nullptr, {0, 0, 0}, {0, 0, 0}, {1, 1, 1});
    EXPECT_TRUE(builder.combineInstances.empty());
}

}  // namespace
}  // namespace annelid::testing
