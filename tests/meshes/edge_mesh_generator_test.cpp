#include "meshes/edge_mesh_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "host/core/scene.h"
#include "mesh_markers.h"

namespace annelid::testing {
namespace {

// dot red, small green, horizontal blue, elbow white, intersection yellow,
// cross cyan, up magenta; each points its first arm at +z.
std::shared_ptr<EdgeStyle> MarkerEdges() {
    // One piece per list leaves the generator no choice between variants, so the colour alone
    // names the shape.
    auto style = std::make_shared<EdgeStyle>();
    style->dot = {Marker(kRed)};
    style->small = {Marker(kGreen)};
    style->horizontal = {Marker(kBlue)};
    style->elbow = {Marker(kWhite)};
    style->intersection = {Marker(kYellow)};
    style->cross = {Marker(kCyan)};
    style->up = {Marker(kMagenta)};
    return style;
}

class EdgeMeshTest : public ::testing::Test {
protected:
    // An unturned entity at `anchor` with `cells` (offsets), drawn over `rows`.
    std::shared_ptr<host::Mesh> Draw(const std::vector<std::string>& rows, host::Int2 anchor,
                                     const std::vector<host::Int2>& cells) {
        world_ = DrawnWorld(rows);
        host::GameObject& object = scene_.NewObject("line");
        auto& entity = object.AddComponent<Entity>();
        entity.position = anchor;
        entity.globalDir = true;
        auto& generator = object.AddComponent<EdgeMeshGenerator>();
        generator.style = MarkerEdges();
        auto mesh = std::make_shared<host::Mesh>();
        // The world must be drawn before this call, because the terrain under the cells decides on
        // ramps and heights.
        generator.Generate(world_, mesh, cells, entity);
        // Refers to the generator of the latest Draw; the scene keeps the object alive for the
        // rest of the test.
        generator_ = &generator;
        return mesh;
    }

    // Passes if at least one tip lies at the point. Extra tips go unnoticed here, so the tests
    // check the number of tips separately.
    static void ExpectTip(const std::vector<host::Vec3>& tips, host::Vec3 expected) {
        EXPECT_TRUE(std::any_of(tips.begin(), tips.end(),
                                [&](host::Vec3 t) { return glm::length(t - expected) < 1e-4f; }))
            << "no tip at " << expected.x << ", " << expected.y << ", " << expected.z;
    }

    host::Scene scene_;
    World world_;
    EdgeMeshGenerator* generator_ = nullptr;
};

// Where every piece's centre lands once the object is turned by its facing, as
// the scene draws it, rounded to the cell it stands on.
std::vector<host::Int2> DrawnCells(const host::Mesh& mesh, const Entity& entity) {
    std::vector<host::Int2> cells;
    const auto& v = mesh.Vertices();
    const auto& idx = mesh.Indices(0);
    const host::Mat4 placed = entity.GetMatrix();
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        const host::Vec3 centre = (v[idx[t + 1]] + v[idx[t + 2]]) * 0.5f;
        const host::Vec4 world = placed * host::Vec4(centre, 1.0f);
        cells.push_back(
            {static_cast<int32_t>(std::lround(world.x)), static_cast<int32_t>(std::lround(world.z))});
    }
    std::sort(cells.begin(), cells.end(),
              [](host::Int2 a, host::Int2 b) { return std::pair(a.x, a.y) < std::pair(b.x, b.y); });
    return cells;
}

TEST(EdgeMeshFacing, ATurnedShapeIsDrawnOnTheCellsItsEntityHolds) {
    const World world = DrawnWorld({".......", ".......", ".......", ".......", "......."});
    const std::vector<host::Int2> offsets{{0, 0}, {1, 0}, {2, 0}, {2, 1}};
    for (host::Int2 facing :
         {host::Int2::Left(), host::Int2::Right(), host::Int2::Up(), host::Int2::Down()}) {
        host::Scene scene;
        auto& entity = scene.NewObject("piston").AddComponent<Entity>();
        entity.position = {2, 2};
        entity.direction = facing;
        auto mesh = std::make_shared<host::Mesh>();
        BuildEdgeMesh(world, MarkerEdges().get(), host::Random::Shared(), mesh, offsets, entity);
        const std::vector<host::Int2> expected{{2, 2}, {3, 2}, {4, 2}, {4, 3}};
        EXPECT_EQ(DrawnCells(*mesh, entity), expected) << "facing " << facing.x << ", " << facing.y;
        // The corner of the L is still an elbow and the two ends are ends, whatever the turn.
        EXPECT_EQ(Count(*mesh, kWhite), 1u);
        EXPECT_EQ(Count(*mesh, kGreen), 2u);
    }
}

TEST(EdgeMeshGeneratorShapes, EveryMaskNormalisesToOneOfSixShapes) {
    struct Case {
        int32_t mask, shape, shifts;
    };
    // Rotating the four mask bits right by `shifts` gives the shape. Mask 9 is 1001 and becomes
    // 1100, 0110, 0011, so shape 3 after three shifts. For symmetric shapes the smallest count is
    // expected: mask 10 needs one.
    const Case cases[] = {{0, 0, 0},  {1, 1, 0},  {2, 1, 1},  {3, 3, 0},  {4, 1, 2},  {5, 5, 0},
                          {6, 3, 1},  {7, 7, 0},  {8, 1, 3},  {9, 3, 3},  {10, 5, 1}, {11, 7, 3},
                          {12, 3, 2}, {13, 7, 2}, {14, 7, 1}, {15, 15, 0}};
    for (const Case& c : cases) {
        // Starts at -1 so that a result of 0 shifts proves the function wrote it.
        int32_t shifts = -1;
        EXPECT_EQ(EdgeMeshGenerator::ShiftSides(c.mask, shifts), c.shape) << "mask " << c.mask;
        EXPECT_EQ(shifts, c.shifts) << "mask " << c.mask;
    }
}

TEST(EdgeMeshGeneratorShapes, NeighbourMaskBits) {
    host::OrderedSet<host::Int2> cells;
    for (host::Int2 c :
         {host::Int2{1, 1}, host::Int2{0, 1}, host::Int2{1, 2}, host::Int2{2, 1}, host::Int2{1, 0}})
        cells.Add(c);
    EXPECT_EQ(EdgeMeshGenerator::GetNeigh(cells, {1, 1}), kEdgeLeft | kEdgeUp | kEdgeRight | kEdgeDown);
    EXPECT_EQ(EdgeMeshGenerator::GetNeigh(cells, {0, 1}), kEdgeRight);
    EXPECT_EQ(EdgeMeshGenerator::GetNeigh(cells, {1, 2}), kEdgeDown);
    // The cell asked about need not be in the set: (2, 2) is not, yet its left and lower
    // neighbours are reported.
    EXPECT_EQ(EdgeMeshGenerator::GetNeigh(cells, {2, 2}), kEdgeLeft | kEdgeDown);
}

TEST_F(EdgeMeshTest, SingleCellIsADotTurnedAQuarterLeft) {
    const auto mesh = Draw({"...", "...", "..."}, {1, 1}, {{0, 0}});
    EXPECT_EQ(mesh->IndexCount(), 3u);
    const auto tips = Tips(*mesh, kRed);
    ASSERT_EQ(tips.size(), 1u);
    // A quarter turn left takes the +z tip to -x. The anchor (1, 1) does not show in the position,
    // because the mesh is in the entity's frame.
    ExpectTip(tips, {-0.4f, 0, 0});
}

TEST_F(EdgeMeshTest, RowOfThreeHasTwoEndsAndAStraightPiece) {
    const auto mesh = Draw({"....", "....", "...."}, {0, 1}, {{0, 0}, {1, 0}, {2, 0}});
    const auto ends = Tips(*mesh, kGreen);
    ASSERT_EQ(ends.size(), 2u);
    ExpectTip(ends, {0.4f, 0, 0});  // the left end points right, into the line
    // The right end sits at x = 2 and points back into the line.
    ExpectTip(ends, {2.0f - 0.4f, 0, 0});
    ASSERT_EQ(Count(*mesh, kBlue), 1u);
    ExpectTip(Tips(*mesh, kBlue), {1.0f - 0.4f, 0, 0});
}

TEST_F(EdgeMeshTest, CornerOfAnLIsAnElbow) {
    const auto mesh = Draw({"...", "...", "..."}, {0, 0}, {{0, 0}, {1, 0}, {1, 1}});
    EXPECT_EQ(Count(*mesh, kWhite), 1u);
    // Left and up meet at (1, 0): the elbow is turned a quarter left, its +z arm now toward -x.
    ExpectTip(Tips(*mesh, kWhite), {0.6f, 0, 0});
    // The two outer cells, (0, 0) and (1, 1), have one neighbour each and so end the line.
    EXPECT_EQ(Count(*mesh, kGreen), 2u);
}

TEST_F(EdgeMeshTest, JunctionsAndCrossings) {
    const auto t = Draw({".....", ".....", "....."}, {0, 0}, {{0, 1}, {1, 1}, {2, 1}, {1, 2}});
    EXPECT_EQ(Count(*t, kYellow), 1u);
    // The added cell (1, 0) gives the centre its fourth neighbour, which turns the junction into a
    // crossing with four ends.
    const auto x = Draw({".....", ".....", "....."}, {0, 0}, {{0, 1}, {1, 1}, {2, 1}, {1, 2}, {1, 0}});
    EXPECT_EQ(Count(*x, kCyan), 1u);
    EXPECT_EQ(Count(*x, kGreen), 4u);
}

TEST_F(EdgeMeshTest, LineClimbingOntoRaisedTerrainGetsARampAndSitsHighThere) {
    // (1, 1) is open floor, its right neighbour (2, 1) is raised.
    const auto mesh = Draw({"....", "..#.", "...."}, {1, 1}, {{0, 0}, {1, 0}});
    const auto ramps = Tips(*mesh, kMagenta);
    // A single ramp: the open cell gets it in addition to its end piece, and the raised cell gets
    // none back down.
    ASSERT_EQ(ramps.size(), 1u);
    ExpectTip(ramps, {0.4f, 0, 0});  // turned by 90 degrees, toward the raised cell
    const auto ends = Tips(*mesh, kGreen);
    ASSERT_EQ(ends.size(), 2u);
    ExpectTip(ends, {0.4f, 0, 0});
    ExpectTip(ends, {1.0f - 0.4f, 1.0f, 0});  // the raised cell's piece at height 1, in the entity's frame
}

TEST_F(EdgeMeshTest, TerrainSidesOnlyFromOpenFloorTowardRaisedNeighboursInTheSet) {
    // Draw only sets up the world and generator_ here. The anchor is the origin, so offsets and
    // world cells agree.
    Draw({"...", ".#.", "..."}, {0, 0}, {{0, 0}});
    // A raised cell has no sides to climb, whatever the mask.
    EXPECT_EQ(generator_->GetTerrainSides({1, 1}, 15), std::vector<int32_t>{});
    // Side 2 is the right one. The cell above is in the mask as well but is open floor.
    EXPECT_EQ(generator_->GetTerrainSides({0, 1}, kEdgeRight | kEdgeUp), std::vector<int32_t>{2});
    EXPECT_EQ(generator_->GetTerrainSides({0, 1}, kEdgeUp), std::vector<int32_t>{});
    // Sides 1 and 3 are up, to the raised centre, and down, past the edge of the world.
    EXPECT_EQ(generator_->GetTerrainSides({1, 0}, 15), (std::vector<int32_t>{1, 3}));  // outside reads raised
}

TEST_F(EdgeMeshTest, StyleWithoutPiecesDrawsNothing) {
    world_ = DrawnWorld({"..."});
    host::GameObject& object = scene_.NewObject("bare");
    auto& entity = object.AddComponent<Entity>();
    auto& generator = object.AddComponent<EdgeMeshGenerator>();
    generator.style = std::make_shared<EdgeStyle>();
    auto mesh = std::make_shared<host::Mesh>();
    // Two joined cells need end pieces, and the style has none to give; the result must be an
    // empty mesh.
    generator.Generate(world_, mesh, std::vector<host::Int2>{{0, 0}, {1, 0}}, entity);
    EXPECT_EQ(mesh->VertexCount(), 0u);
}

}  // namespace
}  // namespace annelid::testing
