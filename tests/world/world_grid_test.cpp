#include <gtest/gtest.h>

#include <vector>

#include "world/world.h"
#include "world_fixture.h"

// The power network's line type lives elsewhere; the table only needs its cells.
// It completes the type the world declares, so it is the game's own name.
namespace annelid {

// The power network's line type lives elsewhere; the table only needs its cells.
class PowerLine : public host::Component {
public:
    CellList source;
};

}  // namespace annelid

namespace annelid::testing {
namespace {

using host::Int2;

class WorldGrid : public ::testing::Test, public SceneFixture {
protected:
    WorldGrid() { world.SetTerrainDimensions(5, 5); }

    PositionState At(Int2 cell) const {
        Entity* ignored = nullptr;
        return world.CheckPosition(cell, ignored);
    }
    Entity* OccupantOf(Int2 cell) const {
        // Starts from null, so a cell without an entity cannot hand back a leftover pointer.
        Entity* occupant = nullptr;
        world.CheckPosition(cell, occupant);
        return occupant;
    }

    World world;
};

TEST_F(WorldGrid, CheckPositionReadsBorderAndOutsideAsTerrain) {
    struct Case {
        Int2 cell;
        PositionState expected;
    };
    const Case cases[] = {
        {{2, 2}, PositionState::Free},    {{0, 2}, PositionState::Terrain},
        {{4, 2}, PositionState::Terrain}, {{2, 0}, PositionState::Terrain},
        {{2, 4}, PositionState::Terrain}, {{-1, 2}, PositionState::Terrain},
        {{5, 2}, PositionState::Terrain}, {{2, -1}, PositionState::Terrain},
        {{2, 5}, PositionState::Terrain}, {{1, 1}, PositionState::Free},
        {{3, 3}, PositionState::Free},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(At(c.cell), c.expected) << "cell " << c.cell.x << "," << c.cell.y;
    }
    EXPECT_EQ(world.GetTerrainValue(-1, 2), 1);
    EXPECT_TRUE(world.OutOfTerrain(5, 0));
    // Cell (4, 4) blocks because it is border, yet it lies inside the grid: OutOfTerrain asks
    // about bounds, not about the value stored.
    EXPECT_FALSE(world.OutOfTerrain(4, 4));
}

TEST_F(WorldGrid, EntityCellsAreOffsetsFromItsAnchorAndLeaveCleanly) {
    // Anchor (2, 2) plus offsets (0, 0) and (1, 0) gives cells (2, 2) and (3, 2).
    Entity& e = Make<Entity>("block", {2, 2}, {1, 0}, MakeCells({{0, 0}, {1, 0}}));
    world.AddEntity(e);
    EXPECT_EQ(OccupantOf({2, 2}), &e);
    EXPECT_EQ(OccupantOf({3, 2}), &e);
    EXPECT_EQ(At({2, 3}), PositionState::Free);
    ASSERT_EQ(world.entities.size(), 1u);

    world.RemoveEntityPos(e);
    EXPECT_EQ(At({2, 2}), PositionState::Free);
    EXPECT_EQ(At({3, 2}), PositionState::Free);
    EXPECT_EQ(world.position.Count(), 0u);
}

TEST_F(WorldGrid, CellsAreNotTurnedByTheEntitysFacing) {
    Entity& e = Make<Entity>("block", {1, 1}, {0, 1}, MakeCells({{1, 0}}));
    world.SetEntityPos(e);
    // If the facing (0, 1) turned the offset, the cell would be (1, 0). The table adds the offset
    // as it stands: (1, 1) + (1, 0) = (2, 1).
    EXPECT_EQ(OccupantOf({2, 1}), &e);
}

TEST_F(WorldGrid, EntityWithoutCellsOccupiesNothing) {
    Entity& empty = Make<Entity>("plate", {2, 2}, {1, 0}, MakeCells({}));
    Entity& null = Make<Entity>("null", {2, 3}, {1, 0}, nullptr);
    world.AddEntity(empty);
    world.AddEntity(null);
    EXPECT_EQ(world.position.Count(), 0u);
    EXPECT_FALSE(world.IsRegistered(empty));
    // A null cell list must be accepted here as well as when adding. There is nothing to compare,
    // so the test passes by getting through the call.
    world.RemoveEntityPos(null);
}

TEST_F(WorldGrid, CellTableWinsOverTerrainInsideAndOutsideTheGrid) {
    Entity& onBorder = Make<Entity>("border", {0, 2});
    Entity& outside = Make<Entity>("outside", {7, -3});
    world.SetEntityPos(onBorder);
    world.SetEntityPos(outside);
    EXPECT_EQ(OccupantOf({0, 2}), &onBorder);
    EXPECT_EQ(OccupantOf({7, -3}), &outside);
    EXPECT_EQ(world.position.Count(), 2u);
    world.RemoveEntityPos(outside);
    // With its entry gone, the cell reads as what lies beneath it, and outside the grid that is
    // terrain.
    EXPECT_EQ(At({7, -3}), PositionState::Terrain);
    EXPECT_EQ(world.position.Count(), 1u);
}

TEST_F(WorldGrid, SharedCellGoesToTheLaterEntityAndEitherRemovalClearsIt) {
    Entity& first = Make<Entity>("first", {2, 2});
    Entity& second = Make<Entity>("second", {2, 2});
    world.SetEntityPos(first);
    world.SetEntityPos(second);
    EXPECT_EQ(OccupantOf({2, 2}), &second);
    // Removal goes by cell and does not ask who holds it, so "second" loses its entry although it
    // never moved. A caller that lets entities share a cell has to register the remaining one
    // again.
    world.RemoveEntityPos(first);
    EXPECT_EQ(At({2, 2}), PositionState::Free);
}

TEST_F(WorldGrid, ResizeKeepsTheInteriorAndFramesTheNewGrid) {
    // Each interior cell gets a value that names its place, such as 23 for (2, 3), so a resize
    // that shifted rows or columns would show.
    for (int x = 1; x <= 3; ++x) {
        for (int y = 1; y <= 3; ++y)
            world.SetTerrainValue(x, y, static_cast<uint8_t>(10 * x + y));
    }
    world.SetTerrainDimensions(7, 6);
    ASSERT_EQ(world.terrain.size(), 42u);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 7; ++x) {
            uint8_t expected = 0;
            // The new frame is x 0 or 6 and y 0 or 5. The old border is not carried over: (4, 2)
            // held 1 in the 5 by 5 grid and must read 0 now.
            if (x == 0 || y == 0 || x == 6 || y == 5) {
                expected = 1;
            } else if (x <= 3 && y <= 3) {
                expected = static_cast<uint8_t>(10 * x + y);
            }
            EXPECT_EQ(world.GetTerrainValue(x, y), expected) << x << "," << y;
        }
    }
}

TEST_F(WorldGrid, ResizeKeepsRegisteredEntitiesFindable) {
    Entity& inside = Make<Entity>("inside", {2, 2});
    Entity& beyond = Make<Entity>("beyond", {6, 5});
    world.SetEntityPos(inside);
    world.SetEntityPos(beyond);
    // Cell (6, 5) starts outside the grid, comes inside at 9 by 9 and is outside again at 3 by 3.
    // Its entry has to survive each change.
    world.SetTerrainDimensions(9, 9);
    EXPECT_EQ(OccupantOf({2, 2}), &inside);
    EXPECT_EQ(OccupantOf({6, 5}), &beyond);
    world.SetTerrainDimensions(3, 3);
    EXPECT_EQ(OccupantOf({2, 2}), &inside);
    EXPECT_EQ(OccupantOf({6, 5}), &beyond);
    EXPECT_EQ(world.position.Count(), 2u);
}

TEST_F(WorldGrid, DegenerateSizesGiveAnAllTerrainGridWithoutWritingOutside) {
    // Negative sizes count as zero, so (-2, 5) gives no cells. In a 1 by 1 or 2 by 1 grid each
    // cell is border, and opposite edges share cells.
    const Int2 sizes[] = {{0, 0}, {3, 0}, {0, 4}, {-2, 5}, {4, -1}, {1, 1}, {2, 1}};
    for (Int2 size : sizes) {
        world.SetTerrainDimensions(size.x, size.y);
        EXPECT_EQ(world.terrain.size(), static_cast<size_t>(std::max(size.x, 0) * std::max(size.y, 0)));
        EXPECT_EQ(At({0, 0}), PositionState::Terrain) << size.x << "x" << size.y;
        EXPECT_EQ(At({1, 0}), PositionState::Terrain) << size.x << "x" << size.y;
    }
}

TEST_F(WorldGrid, TerrainArrayShorterThanTheGridReadsAsTerrain) {
    World broken;
    // The fields are set directly, because SetTerrainDimensions would size the array to match.
    // Rows lie one after another: (1, 0) is index 1 and exists, while (3, 3) is index 15, past the
    // three values.
    broken.width = 4;
    broken.height = 4;
    broken.terrain = {0, 0, 0};
    Entity* occupant = nullptr;
    EXPECT_EQ(broken.CheckPosition({1, 0}, occupant), PositionState::Free);
    EXPECT_EQ(broken.CheckPosition({3, 3}, occupant), PositionState::Terrain);
    broken.SetTerrainValue(3, 3, 0);
    // The write above was dropped, so the cell still reads as terrain instead of the 0 written.
    EXPECT_EQ(broken.GetTerrainValue(3, 3), 1);
}

TEST_F(WorldGrid, WritingOutsideTheGridIsIgnored) {
    world.SetTerrainValue(-1, 0, 0);
    world.SetTerrainValue(5, 5, 0);
    world.SetTerrainValue(2, 2, 7);
    EXPECT_EQ(world.GetTerrainValue(2, 2), 7);
    EXPECT_EQ(world.terrain.size(), 25u);
}

TEST_F(WorldGrid, PowerLinesAreFoundOnEveryCellOfTheirSource) {
    host::GameObject& object = scene.NewObject("line");
    Entity& anchor = object.AddComponent<Entity>();
    anchor.position = {1, 1};
    PowerLine& line = object.AddComponent<PowerLine>();
    // The offsets count from the entity on the same object, so the line covers (1, 1), (2, 1) and
    // (2, 2).
    line.source = MakeCells({{0, 0}, {1, 0}, {1, 1}});
    world.SetPowerLine(line);

    PowerLine* found = nullptr;
    for (Int2 cell : {Int2{1, 1}, Int2{2, 1}, Int2{2, 2}}) {
        EXPECT_TRUE(world.GetPowerLine(cell, found));
        EXPECT_EQ(found, &line);
    }
    EXPECT_FALSE(world.GetPowerLine({1, 2}, found));
    // A miss resets the out-parameter, which still held the line from the loop above.
    EXPECT_EQ(found, nullptr);
}

}  // namespace
}  // namespace annelid::testing
