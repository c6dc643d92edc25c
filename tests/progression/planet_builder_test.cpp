#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "planet_fixture.h"
#include "progression/planet_file.h"
#include "progression/planet_model.h"

namespace annelid::testing {
namespace {

PlanetModel Build(const std::string& tiles = "[]", int seed = 5) {
    host::LoadErrors errors;
    const WorldGraph graph = SmallWorld();
    auto file = ParsePlanetFile(SmallPlanetText(tiles, 2, seed), "planet.json", graph, errors);
    EXPECT_TRUE(file) << errors.ToString();
    return file ? BuildPlanet(*file, graph) : PlanetModel{};
}

bool Neighbours(const PlanetModel& model, int32_t a, int32_t b) {
    const auto& n = model.tiles[static_cast<std::size_t>(a)]->neighbours;
    return std::any_of(n.begin(), n.end(), [&](const HexTile* t) { return t->ID == b; });
}

TEST(PlanetBuilderTest, AuthoredHeightsBiomesSlotsAndDecorationsWin) {
    const PlanetModel model =
        Build(R"([{"tile": 40, "height": 3, "biome": "white"}, {"tile": 41, "height": 0},
                  {"tile": 100, "slot": 12}, {"tile": 50, "decoration": true}, {"tile": 51, "decoration": false}])");
    ASSERT_EQ(model.tiles.size(), 162u);
    EXPECT_EQ(model.heights[40].height, 3);
    EXPECT_EQ(model.heights[40].style, 1);
    EXPECT_EQ(model.heights[41].height, 0);
    ASSERT_NE(model.FindSlot(12), nullptr);
    EXPECT_EQ(model.FindSlot(12)->tile, 100);
    EXPECT_TRUE(model.decorated[50]);
    EXPECT_GE(model.heights[50].selectedTop, 0);
    EXPECT_FALSE(model.decorated[51]);
    EXPECT_EQ(model.heights[51].selectedTop, -1);
    // The tile's corners are raised to its height.
    for (const host::Vec3& v : model.tiles[40]->scaledVertices)
        EXPECT_NEAR(glm::length(v), 1.15f, 1e-5f);
}

TEST(PlanetBuilderTest, EverySlotHasATileOfItsOwnInItsZonesBiomeOnLand) {
    const PlanetModel model = Build();
    const WorldGraph graph = SmallWorld();
    ASSERT_EQ(model.slots.size(), graph.slots.size());
    std::set<int32_t> tiles;
    for (std::size_t i = 0; i < graph.slots.size(); ++i) {
        const SlotPlacement& slot = model.slots[i];
        EXPECT_EQ(slot.slotId, graph.slots[i].ID) << "in graph order";
        EXPECT_TRUE(tiles.insert(slot.tile).second) << "slot " << slot.slotId;
        const auto tile = static_cast<std::size_t>(slot.tile);
        EXPECT_EQ(model.zoneOfTile[tile], graph.slots[i].zone) << "slot " << slot.slotId;
        EXPECT_EQ(model.heights[tile].style, graph.slots[i].zone) << "zone i has biome i in the fixture";
        EXPECT_GE(model.heights[tile].height, 1);
        EXPECT_FALSE(model.decorated[tile]);
    }
}

TEST(PlanetBuilderTest, PinningASlotWhereItWasGeneratedMovesNoOtherSlot) {
    const PlanetModel generated = Build();
    const int32_t tile = generated.FindSlot(3)->tile;
    const PlanetModel pinned = Build(R"([{"tile": )" + std::to_string(tile) + R"(, "slot": 3}])");
    ASSERT_EQ(pinned.slots.size(), generated.slots.size());
    for (std::size_t i = 0; i < pinned.slots.size(); ++i)
        EXPECT_EQ(pinned.slots[i].tile, generated.slots[i].tile) << "slot " << pinned.slots[i].slotId;
}

TEST(PlanetBuilderTest, PathsJoinEachSlotToItsChildInTheSameZoneTileByTile) {
    const PlanetModel model = Build();
    // 1-2-3-4-5 and 11-12-13: the link 5 -> 11 leaves the zone and gets no path.
    ASSERT_EQ(model.paths.size(), 6u);
    const std::vector<std::pair<int32_t, int32_t>> links = {{1, 2}, {2, 3},   {3, 4},
                                                            {4, 5}, {11, 12}, {12, 13}};
    for (std::size_t i = 0; i < links.size(); ++i) {
        const std::vector<int32_t>& path = model.paths[i];
        ASSERT_GE(path.size(), 2u);
        EXPECT_EQ(path.front(), model.FindSlot(links[i].first)->tile);
        EXPECT_EQ(path.back(), model.FindSlot(links[i].second)->tile);
        for (std::size_t k = 0; k + 1 < path.size(); ++k)
            EXPECT_TRUE(Neighbours(model, path[k], path[k + 1])) << "path " << i << " step " << k;
        for (int32_t tile : path)
            EXPECT_GE(model.heights[static_cast<std::size_t>(tile)].height, 1) << "paths run on land";
    }
}

void ExpectSameMesh(const host::Mesh& a, const host::Mesh& b) {
    EXPECT_EQ(a.Vertices(), b.Vertices()) << a.Name();
    EXPECT_EQ(a.Normals(), b.Normals()) << a.Name();
    EXPECT_EQ(a.Colors(), b.Colors()) << a.Name();
    EXPECT_EQ(a.Indices(), b.Indices()) << a.Name();
}

TEST(PlanetBuilderTest, TheSameFileBuildsTheSameMeshes) {
    const PlanetModel first = Build();
    const PlanetModel second = Build();
    ExpectSameMesh(*first.terrainMesh, *second.terrainMesh);
    ExpectSameMesh(*first.oceanMesh, *second.oceanMesh);
    ExpectSameMesh(*first.decorationMesh, *second.decorationMesh);
    ExpectSameMesh(*first.pathMesh, *second.pathMesh);
    EXPECT_EQ(first.paths, second.paths);
    for (const auto* mesh :
         {first.terrainMesh.get(), first.oceanMesh.get(), first.decorationMesh.get(), first.pathMesh.get()}) {
        EXPECT_EQ(mesh->Validate(), "") << mesh->Name();
        EXPECT_GT(mesh->VertexCount(), 0u) << mesh->Name();
    }
}

TEST(PlanetBuilderTest, AnotherSeedGivesAnotherLand) {
    const PlanetModel a = Build("[]", 5);
    const PlanetModel b = Build("[]", 6);
    int differ = 0;
    for (std::size_t i = 0; i < a.heights.size(); ++i)
        differ += a.heights[i].height != b.heights[i].height;
    EXPECT_GT(differ, 20);
}

TEST(PlanetBuilderTest, HeightsSpanSeaToTheHighestStep) {
    const PlanetModel model = Build();
    std::set<int32_t> heights;
    for (const BiomeData& data : model.heights)
        heights.insert(data.height);
    EXPECT_EQ(heights, (std::set<int32_t>{0, 1, 2, 3}));
}

}  // namespace
}  // namespace annelid::testing
