#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <utility>

#include "progression/hex_geometry.h"
#include "progression/hex_sphere.h"
#include "progression/planet_file.h"
#include "progression/planet_model.h"

namespace annelid::testing {
namespace {

using host::Vec3;

struct TilingCase {
    int32_t subdivisions;
    int32_t tiles;
};

void PrintTo(const TilingCase& c, std::ostream* out) {
    *out << c.subdivisions << " subdivisions";
}

class HexTilingTest : public ::testing::TestWithParam<TilingCase> {};

TEST_P(HexTilingTest, HasTenTimesFourToTheNPlusTwoTilesOfWhichTwelvePentagons) {
    const auto tiles = BuildHexTiles(GetParam().subdivisions);
    ASSERT_EQ(static_cast<int32_t>(tiles.size()), GetParam().tiles);
    EXPECT_EQ(PlanetTileCount(GetParam().subdivisions), GetParam().tiles);
    int pentagons = 0;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const std::size_t corners = tiles[i]->polygon.vertices.size();
        EXPECT_TRUE(corners == 5 || corners == 6) << "tile " << i;
        pentagons += corners == 5;
        EXPECT_EQ(tiles[i]->ID, static_cast<int32_t>(i));
    }
    EXPECT_EQ(pentagons, 12);
}

TEST_P(HexTilingTest, EveryTileHasOneNeighbourPerEdgeAndEveryEdgeIsSharedByTwoTiles) {
    const auto tiles = BuildHexTiles(GetParam().subdivisions);
    auto key = [](Vec3 a, Vec3 b) {
        auto less = [](Vec3 p, Vec3 q) { return std::tie(p.x, p.y, p.z) < std::tie(q.x, q.y, q.z); };
        if (less(b, a))
            std::swap(a, b);
        return std::make_tuple(a.x, a.y, a.z, b.x, b.y, b.z);
    };
    std::map<std::tuple<float, float, float, float, float, float>, int> edgeUse;
    for (const auto& tile : tiles) {
        const auto& v = tile->polygon.vertices;
        EXPECT_EQ(tile->neighbours.size(), v.size()) << "tile " << tile->ID;
        for (std::size_t e = 0; e < v.size(); ++e) {
            const Vec3 a = v[e];
            const Vec3 b = v[(e + 1) % v.size()];
            ++edgeUse[key(a, b)];
            const HexTile* across = tile->NeigbourAt(a, b);
            ASSERT_NE(across, nullptr) << "tile " << tile->ID << " edge " << e;
            EXPECT_NE(across, tile.get());
            EXPECT_EQ(across->NeigbourAt(b, a), tile.get()) << "the tile across sees this one back";
        }
    }
    for (const auto& [edge, uses] : edgeUse)
        EXPECT_EQ(uses, 2);
    // Euler: V - E + F = 2, with the tiles as faces and their corners as vertices.
    std::set<std::tuple<float, float, float>> corners;
    for (const auto& tile : tiles) {
        for (const Vec3& c : tile->polygon.vertices)
            corners.insert({c.x, c.y, c.z});
    }
    EXPECT_EQ(static_cast<long>(corners.size()) - static_cast<long>(edgeUse.size()) +
                  static_cast<long>(tiles.size()),
              2);
}

TEST_P(HexTilingTest, OutlinesRunCounterClockwiseSeenFromOutside) {
    const auto tiles = BuildHexTiles(GetParam().subdivisions);
    for (const auto& tile : tiles) {
        const auto& v = tile->polygon.vertices;
        const Vec3 normal = glm::cross(v[1] - v[0], v[2] - v[0]);
        EXPECT_GT(glm::dot(normal, tile->center), 0.0f) << "tile " << tile->ID;
        EXPECT_NEAR(glm::length(tile->center), 1.0f, 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Subdivisions, HexTilingTest,
                         ::testing::Values(TilingCase{0, 12}, TilingCase{1, 42}, TilingCase{2, 162},
                                           TilingCase{3, 642}),
                         [](const auto& info) { return "n" + std::to_string(info.param.subdivisions); });

TEST(PolygonTest, CentreIsTheMeanAndScalePutsCornersOnTheSphere) {
    const std::vector<Vec3> points = {{2, 0, 0}, {0, 2, 0}, {0, 0, 2}};
    Polygon polygon(points);
    EXPECT_EQ(polygon.Center(), Vec3(2.0f / 3.0f));
    polygon.Scale(1.5f);
    for (const Vec3& v : polygon.GetVertices())
        EXPECT_NEAR(glm::length(v), 1.5f, 1e-6f);
    EXPECT_EQ(polygon.GetVertice(1), Vec3(0, 1.5f, 0));
}

TEST(PolygonTest, NeighbourVerticesFollowBoundaryOrderFromTheNextCorner) {
    const std::vector<Vec3> points = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}};
    const Polygon polygon(points);
    EXPECT_EQ(polygon.GetNeighbourVertices({0, 0, 1}), (std::vector<Vec3>{{-1, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
    const std::vector<Vec3> inside = {{0, 1, 0}, {-1, 0, 0}};
    const std::vector<Vec3> outside = {{0, 1, 0}, {0, 1, 1e-7f}};
    EXPECT_TRUE(polygon.ContainVertices(inside));
    EXPECT_FALSE(polygon.ContainVertices(outside));
}

TEST(HexTileTest, UpdateHeightRaisesEachStepByTheScale) {
    const std::vector<Vec3> points = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    HexTile tile(0, Polygon(points), Vec3(1.0f));
    tile.UpdateHeight(3, 0.05f);
    for (const Vec3& v : tile.scaledVertices)
        EXPECT_NEAR(glm::length(v), 1.15f, 1e-6f);
    EXPECT_EQ(tile.polygon.vertices[0], Vec3(1, 0, 0)) << "the outline itself stays";
}

TEST(VertToHexTest, TilesSharingACornerBecomeNeighboursOnce) {
    const std::vector<Vec3> a = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const std::vector<Vec3> b = {{1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    const std::vector<Vec3> c = {{5, 5, 5}, {6, 5, 5}, {5, 6, 5}};
    HexTile ta(0, Polygon(a), {}), tb(1, Polygon(b), {}), tc(2, Polygon(c), {});
    VertToHex links;
    links.Add(ta, a);
    links.Add(tb, b);
    links.Add(tc, c);
    links.Add(tb, b);
    EXPECT_EQ(ta.neighbours, std::vector<HexTile*>{&tb});
    EXPECT_EQ(tb.neighbours, std::vector<HexTile*>{&ta});
    EXPECT_TRUE(tc.neighbours.empty());
    EXPECT_EQ(links.Get({1, 0, 0}).size(), 2u);
    EXPECT_TRUE(links.Get({9, 9, 9}).empty());
    EXPECT_EQ(links.positionToObject().count({9, 9, 9}), 0u) << "Get stores nothing";
    EXPECT_EQ(ta.NeigbourAt({1, 0, 0}, {0, 1, 0}), &tb);
    EXPECT_EQ(ta.NeigbourAt({0, 0, 0}, {1, 0, 0}), nullptr);
}

TEST(VertToHexTest, MinusZeroAndZeroAreTheSamePlace) {
    VertToObject<HexTile> map;
    HexTile tile(0, Polygon(), {});
    map.Add(Vec3(0.0f, 1.0f, 0.0f), tile);
    EXPECT_EQ(map.Get(Vec3(-0.0f, 1.0f, -0.0f)).size(), 1u);
}

TEST(HexSphereTest, ResizeAppendsAndTrimDropsFromTheEnd) {
    HexSphere sphere;
    sphere.ResizeHeights(3);
    ASSERT_EQ(sphere.heights.size(), 3u);
    sphere.heights[0].height = 7;
    sphere.ResizeHeights(2);
    EXPECT_EQ(sphere.heights.size(), 3u);
    sphere.TrimHeights(1);
    ASSERT_EQ(sphere.heights.size(), 1u);
    EXPECT_EQ(sphere.heights[0].height, 7);
}

}  // namespace
}  // namespace annelid::testing
