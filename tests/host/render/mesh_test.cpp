#include "host/render/mesh.h"

#include <gtest/gtest.h>

#include "host/render/primitives.h"

namespace annelid::testing {
namespace {

using namespace host;

TEST(Mesh, EveryChangeBumpsTheVersionAndCopiesAreNewMeshes) {
    Mesh mesh;
    uint64_t version = mesh.Version();
    // Moves the stored version forward on every call, so each check covers only the edit made
    // since the previous one.
    auto changed = [&] {
        bool bumped = mesh.Version() > version;
        version = mesh.Version();
        return bumped;
    };
    mesh.SetVertices({{0, 0, 0}});
    EXPECT_TRUE(changed());
    mesh.SetColors({Color{1, 1, 1, 1}});
    EXPECT_TRUE(changed());
    // Writing sub-mesh 2 also brings slots 0 and 1 into being, hence a count of 3 although the
    // index list is empty.
    mesh.SetIndices({}, 2);
    EXPECT_TRUE(changed());
    EXPECT_EQ(mesh.SubMeshCount(), 3);
    mesh.Clear();
    EXPECT_TRUE(changed());
    EXPECT_EQ(mesh.SubMeshCount(), 0);

    Mesh copy(mesh);
    EXPECT_NE(copy.Id(), mesh.Id());
}

TEST(Mesh, SetTrianglesDropsTrianglesWithNegativeIndices) {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    // Read in threes: 0,1,2 is kept, 0,-1,2 is dropped whole, and the trailing 2,1 is too short to
    // form a triangle.
    const int32_t triangles[] = {0, 1, 2, 0, -1, 2, 2, 1};
    mesh.SetTriangles(triangles);
    EXPECT_EQ(mesh.Indices(0), (std::vector<uint32_t>{0, 1, 2}));
}

TEST(Mesh, ValidateNamesWhatCannotBeDrawn) {
    struct Case {
        const char* what;
        void (*spoil)(Mesh&);
        const char* expected;
    };
    const Case cases[] = {
        {"short colours", [](Mesh& m) { m.SetColors({Color{}}); }, "colours has 1 entries for 3 vertices"},
        {"index past the end",
         [](Mesh& m) {
             m.SetIndices({0, 1, 3});
         },
         "uses vertex 3 of 3"},
        {"broken triangle",
         [](Mesh& m) {
             m.SetIndices({0, 1});
         },
         "not a multiple of 3"},
        {"short blend shape", [](Mesh& m) { m.AddBlendShape("blink", {Vec3(0.0f)}); }, "blend shape 'blink'"},
    };
    for (const Case& c : cases) {
        Mesh mesh("piece");
        mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        mesh.SetIndices({0, 1, 2});
        // The mesh must be valid before it is spoiled, or the error found later could come from
        // the setup.
        ASSERT_TRUE(mesh.Validate().empty());
        c.spoil(mesh);
        const std::string error = mesh.Validate();
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find("'piece'"), std::string::npos) << c.what;
    }
}

TEST(Mesh, RecalculatedNormalsPointOutOfAFlatTriangle) {
    Mesh mesh;
    // The edges from vertex 0 are (0,0,1) and (1,0,0); their cross product in that order is
    // (0,1,0). Swapping two indices would flip the normal.
    mesh.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
    mesh.SetIndices({0, 1, 2});
    mesh.RecalculateNormals();
    for (const Vec3& n : mesh.Normals())
        EXPECT_EQ(n, Vec3(0, 1, 0));
}

TEST(Mesh, BlendShapesMoveVerticesByWeightOverAHundred) {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}});
    mesh.AddBlendShape("up", {{0, 2, 0}, {0, 0, 0}});
    mesh.AddBlendShape("out", {{0, 0, 0}, {4, 0, 0}});
    std::vector<Vec3> out;
    // Vertex 0 rises by 2 * 0.5 = 1, and vertex 1 moves from x = 1 by 4 * 0.25 to x = 2.
    const float weights[] = {50.0f, 25.0f};
    ApplyBlendShapes(mesh, weights, out);
    EXPECT_EQ(out[0], Vec3(0, 1, 0));
    EXPECT_EQ(out[1], Vec3(2, 0, 0));
    ApplyBlendShapes(mesh, {}, out);
    EXPECT_EQ(out[1], Vec3(1, 0, 0));
    EXPECT_EQ(mesh.BlendShapeIndex("out"), 1);
    EXPECT_EQ(mesh.BlendShapeIndex("none"), -1);
}

TEST(Mesh, BoxPrimitiveIsClosedWithOutwardNormals) {
    auto box = MakeBoxMesh(Vec3(2, 1, 1), Color{0, 1, 0, 1});
    // Six faces with four corners of their own give 24 vertices, and two triangles per face give
    // 36 indices.
    EXPECT_EQ(box->VertexCount(), 24u);
    EXPECT_EQ(box->IndexCount(), 36u);
    EXPECT_EQ(box->LocalBounds().size, Vec3(2, 1, 1));
    for (size_t i = 0; i < box->VertexCount(); ++i)
        EXPECT_GT(glm::dot(box->Normals()[i], box->Vertices()[i]), 0.0f);
    EXPECT_TRUE(box->Validate().empty());
}

}  // namespace
}  // namespace annelid::testing
