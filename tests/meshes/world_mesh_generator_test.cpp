#include "meshes/world_mesh_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mesh_markers.h"

namespace annelid::testing {
namespace {

// Each list holds one marker: floor0 red, floor1 green, sides blue, walls white,
// corners yellow. Walls and sides point at the open side (side 2 unturned), the
// corner at the corner of side 4.
WorldStyle MarkerStyle() {
    WorldStyle style;
    style.rotation = {-90.0f, 0.0f, 0.0f};
    style.floor0 = {TerrainMarker(kRed, {0, 0, 0.1f})};
    style.floor1 = {TerrainMarker(kGreen, {0, 1, 0.1f})};
    style.floor1sides = {TerrainMarker(kBlue, {0, 0.95f, 0.45f})};
    // Unturned, this tip belongs to side 2: in cell (1, 1) it ends up at (1, 0.5, 1.45), which the
    // test of the side turns expects.
    style.wall = {TerrainMarker(kWhite, {0, 0.5f, 0.45f})};
    style.floor1corners = {TerrainMarker(kYellow, {-0.45f, 0.95f, 0.45f})};
    return style;
}

// Cells are one unit wide and centred on whole numbers, with the grid's y running along world z.
// The markers' tips stay within 0.45 of their cell's centre, so none is counted for a neighbouring
// cell.
std::vector<host::Vec3> TipsInCell(const host::Mesh& mesh, host::Color color, int x, int y) {
    std::vector<host::Vec3> inside;
    for (host::Vec3 t : Tips(mesh, color)) {
        if (std::abs(t.x - static_cast<float>(x)) < 0.5f && std::abs(t.z - static_cast<float>(y)) < 0.5f)
            inside.push_back(t);
    }
    return inside;
}

bool Near(host::Vec3 a, host::Vec3 b) {
    return glm::length(a - b) < 1e-4f;
}

TEST(WorldMeshGenerator, OpenSidesAreListedInSideOrder) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<int32_t> open;
    };
    // The first row of a drawing has the highest y. Side 0 is left, 1 right, 2 up, 4 up-left and 5
    // up-right, so "..#" above ".##" leaves up-left, up and left open around the centre and gives
    // {0, 2, 4}.
    const Case cases[] = {
        {"surrounded", {"###", "###", "###"}, {}},
        {"left and up open", {"..#", ".##", "###"}, {0, 2, 4}},
        {"diagonal only", {"#.#", "###", "###"}, {2}},
        {"up-left diagonal, left raised", {"..#", "###", "###"}, {2, 4}},
        {"lone pillar", {"...", ".#.", "..."}, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"open cell itself does not matter", {"###", "#.#", "###"}, {}},
    };
    WorldMeshGenerator generator;
    for (const Case& c : cases) {
        const World world = DrawnWorld(c.rows);
        // Comparing whole vectors also checks the ascending order, not just which sides are
        // listed.
        EXPECT_EQ(generator.GetNeigh(world, 1, 1), c.open) << c.name;
    }
}

TEST(WorldMeshGenerator, CellsOutsideTheGridNeverCountAsOpen) {
    const World world = DrawnWorld({"..", ".."});
    WorldMeshGenerator generator;
    // (0, 0): left, down and three diagonals are outside; right, up and up-right are open.
    EXPECT_EQ(generator.GetNeigh(world, 0, 0), (std::vector<int32_t>{1, 2, 5}));
}

TEST(WorldMeshGenerator, PiecesOfARaisedCellFollowItsOpenNeighbours) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        size_t walls, sides, corners;
    };
    // Each open straight side brings one wall and one side piece. A corner piece needs the
    // diagonal and both straight sides next to it open: with "..#" above "###", up and up-left are
    // open but left is raised, which makes one wall, one side and no corner.
    const Case cases[] = {
        {"surrounded: floor only", {"###", "###", "###"}, 0, 0, 0},
        {"left and up open, corner open too", {"..#", ".##", "###"}, 2, 2, 1},
        {"left and up open, corner raised", {"#.#", ".##", "###"}, 2, 2, 0},
        {"up-left diagonal open but left raised", {"..#", "###", "###"}, 1, 1, 0},
        {"lone pillar", {"...", ".#.", "..."}, 4, 4, 4},
    };
    for (const Case& c : cases) {
        const World world = DrawnWorld(c.rows);
        WorldMeshGenerator generator;
        const auto mesh = generator.Generate(world, MarkerStyle());
        // A raised cell has one floor piece whatever surrounds it.
        EXPECT_EQ(TipsInCell(*mesh, kGreen, 1, 1).size(), 1u) << c.name;
        EXPECT_EQ(TipsInCell(*mesh, kWhite, 1, 1).size(), c.walls) << c.name;
        EXPECT_EQ(TipsInCell(*mesh, kBlue, 1, 1).size(), c.sides) << c.name;
        EXPECT_EQ(TipsInCell(*mesh, kYellow, 1, 1).size(), c.corners) << c.name;
    }
}

TEST(WorldMeshGenerator, SideTurnsPutEachWallOnItsOpenSide) {
    const World world = DrawnWorld({"...", ".#.", "..."});
    WorldMeshGenerator generator;
    const auto mesh = generator.Generate(world, MarkerStyle());
    const std::vector<host::Vec3> walls = Tips(*mesh, kWhite);
    // In the order left, right, up, down: 0.55 is 1 - 0.45 and 1.45 is 1 + 0.45.
    const host::Vec3 expectedWalls[] = {
        {0.55f, 0.5f, 1}, {1.45f, 0.5f, 1}, {1, 0.5f, 1.45f}, {1, 0.5f, 0.55f}};
    // With exactly four walls and four different places, finding each place means that no wall is
    // doubled or astray. Their order in the mesh is left free.
    ASSERT_EQ(walls.size(), 4u);
    for (host::Vec3 e : expectedWalls)
        EXPECT_TRUE(std::any_of(walls.begin(), walls.end(), [&](host::Vec3 w) { return Near(w, e); }))
            << e.x << "," << e.z;
    const std::vector<host::Vec3> corners = Tips(*mesh, kYellow);
    // The first is the unturned corner of side 4, from (-0.45, 0.95, 0.45) in cell (1, 1).
    const host::Vec3 expectedCorners[] = {
        {0.55f, 0.95f, 1.45f}, {1.45f, 0.95f, 1.45f}, {1.45f, 0.95f, 0.55f}, {0.55f, 0.95f, 0.55f}};
    ASSERT_EQ(corners.size(), 4u);
    for (host::Vec3 e : expectedCorners)
        EXPECT_TRUE(std::any_of(corners.begin(), corners.end(), [&](host::Vec3 w) { return Near(w, e); }))
            << e.x << "," << e.z;
}

TEST(WorldMeshGenerator, BorderRingGetsWallsOnlyTowardTheInterior) {
    const World world = DrawnWorld({"####", "#..#", "#..#", "####"});
    WorldMeshGenerator generator;
    const auto mesh = generator.Generate(world, MarkerStyle());
    EXPECT_EQ(Count(*mesh, kRed), 4u);
    EXPECT_EQ(Count(*mesh, kGreen), 12u);
    // A cell in the corner of the ring has only its diagonal open, and the other border cells have
    // just one open straight side, so none qualifies for a corner piece.
    EXPECT_EQ(Count(*mesh, kYellow), 0u);
    const auto walls = Tips(*mesh, kWhite);
    // Four inner edges, each two cells long.
    EXPECT_EQ(walls.size(), 8u);
    // Each sits on the inner edge of a border cell, facing the open middle.
    for (host::Vec3 w : walls) {
        // The product is zero as soon as one factor is, so the tip must lie on one of the lines x
        // or z = 0.45 (0 + 0.45) or 2.55 (3 - 0.45). Those lines also run on through the border,
        // which the range check below rules out.
        EXPECT_NEAR(std::min(std::abs(w.x - 0.45f), std::abs(w.x - 2.55f)) *
                        std::min(std::abs(w.z - 0.45f), std::abs(w.z - 2.55f)),
                    0.0f, 1e-5f);
        EXPECT_TRUE(w.x > 0.4f && w.x < 2.6f && w.z > 0.4f && w.z < 2.6f) << w.x << "," << w.z;
    }
}

TEST(WorldMeshGenerator, EmptyPieceListsLeaveGapsInsteadOfFailing) {
    const World world = DrawnWorld({"...", ".#.", "..."});
    WorldStyle style;
    // The eight open cells and the pillar's walls, sides and corners have no pieces to draw, which
    // leaves this one marker of three vertices.
    style.floor1 = {Marker(kGreen)};
    WorldMeshGenerator generator;
    const auto mesh = generator.Generate(world, style);
    EXPECT_EQ(Count(*mesh, kGreen), 1u);
    EXPECT_EQ(mesh->VertexCount(), 3u);
}

TEST(WorldStyle, DecorationsWrapAroundTheirList) {
    WorldStyle style;
    // An empty list has no length to wrap around and gives an empty name.
    EXPECT_EQ(style.GetDecoration(3), "");
    style.decorations = {"rock", "tree", "bush"};
    EXPECT_EQ(style.GetDecoration(1), "tree");
    EXPECT_EQ(style.GetDecoration(4), "tree");
    // In C++ -1 % 3 is -1, so a plain remainder would point before the list; the wrapped index is
    // 2.
    EXPECT_EQ(style.GetDecoration(-1), "bush");
}

TEST(WorldStyle, RandomPiecesComeFromTheirList) {
    WorldStyle style;
    host::Random random(7);
    EXPECT_EQ(style.GetRandomWall(random), nullptr);
    style.wall = {Marker(kRed), Marker(kBlue)};
    bool seen[2] = {false, false};
    // An even choice between two pieces misses one of them in 64 draws with a chance of only 2 to
    // the power of -63.
    for (int i = 0; i < 64; ++i) {
        auto piece = style.GetRandomWall(random);
        seen[piece == style.wall[0] ? 0 : 1] = true;
        EXPECT_TRUE(piece == style.wall[0] || piece == style.wall[1]);
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

}  // namespace
}  // namespace annelid::testing
