/*
 * Checks how a block falls apart when some of its cells are hit: those cells vanish, the first
 * connected group stays on the block, and each further group becomes a spawned copy. Entities
 * store cells as offsets from their position while hits are grid cells, so the tests add the
 * position to get from one to the other. They then follow blocks and pieces through pushes,
 * further hits, a laser shot, undo and restart, often by comparing text snapshots of the level.
 */
#include <gtest/gtest.h>

#include "destruction/destruction_fixture.h"
#include "destruction/split_look.h"

namespace annelid::testing {
namespace {

using Cells = std::vector<host::Int2>;

// Keeps the stored order, so comparing the result also checks the order in which a split gathered
// the cells.
Cells CellsOfEntity(const Entity& e) {
    return {e.Cells().begin(), e.Cells().end()};
}

class SubdivideTest : public DestructionFixture {
protected:
    // Takes grid cells, not offsets: to hit offset {1, 1} of a block at {3, 3}, pass {4, 4}.
    CommandList Hit(Entity& block, std::initializer_list<host::Int2> gridCells) {
        return Destroy<EntitySubdivideDestructible>(block, HitSet(gridCells));
    }
    std::vector<Entity*> Pieces() { return world().spawnedEntities; }
};

TEST(SubdivideCells, NeighboursAreFoundRightLeftUpDown) {
    CellSet cells;
    // The cells go in out of order, so the result shows the fixed order of directions and not the
    // order of adding. The diagonal {1, 1} is no neighbour and must be left out.
    for (host::Int2 c :
         {host::Int2{1, 1}, host::Int2{0, -1}, host::Int2{1, 0}, host::Int2{0, 1}, host::Int2{-1, 0}})
        cells.Add(c);
    EXPECT_EQ(EntitySubdivideDestructibleCommand::GetCells(cells, {0, 0}),
              (Cells{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}));
}

// All cells here are offsets within the block. Copies are listed in the order they are spawned,
// and an empty kept list means that the block loses every cell.
struct SplitCase {
    const char* name;
    Cells cells;
    Cells hits;
    Cells kept;
    std::vector<Cells> copies;
};

TEST_F(SubdivideTest, HitCellsGoAndTheRestFallsApartIntoConnectedPieces) {
    // Groups start from the first remaining cell in the authored order. In the 2x2 case that is
    // {1, 0}; its neighbour {1, 1} comes next and then {0, 1}, hence the kept order. The last case
    // splits even though the hit is elsewhere, because {0, 0} and {2, 0} were never connected.
    const SplitCase cases[] = {
        {"3x1 hit in the middle", {{0, 0}, {1, 0}, {2, 0}}, {{1, 0}}, {{0, 0}}, {{{2, 0}}}},
        {"2x2 hit at a corner", {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {{0, 0}}, {{1, 0}, {1, 1}, {0, 1}}, {}},
        {"plus hit at its centre",
         {{1, 2}, {0, 1}, {1, 1}, {2, 1}, {1, 0}},
         {{1, 1}},
         {{1, 2}},
         {{{0, 1}}, {{2, 1}}, {{1, 0}}}},
        {"every cell hit", {{0, 0}, {1, 0}}, {{0, 0}, {1, 0}}, {}, {}},
        {"authored apart, hit elsewhere", {{0, 0}, {2, 0}, {3, 0}}, {{3, 0}}, {{0, 0}}, {{{2, 0}}}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayLevel level(RegisterDestructionComponents);
        level.Open(10, 10);
        const host::Int2 at{3, 3};
        Machine& block = level.builder.AddBlock("block", at, MakeCells(c.cells));
        block.globalDir = true;
        auto& split = block.gameObject().AddComponent<EntitySubdivideDestructible>();
        level.StartLevel();
        HitSet hits;
        for (host::Int2 h : c.hits)
            hits.insert(at + h);
        CommandList commands = *split.GetCommands(hits);
        ASSERT_EQ(commands.size(), 1u);
        RunBatch(std::move(commands));
        EXPECT_EQ(CellsOfEntity(block), c.kept);
        // The mark says that the block was hit, not that it is gone: it is set in the cases that
        // keep cells too.
        EXPECT_TRUE(block.destroyed);
        ASSERT_EQ(level.world().spawnedEntities.size(), c.copies.size());
        for (size_t k = 0; k < c.copies.size(); ++k) {
            Entity& piece = *level.world().spawnedEntities[k];
            EXPECT_EQ(CellsOfEntity(piece), c.copies[k]) << "copy " << k;
            // A copy keeps the block's position and differs only in its offsets, so the piece with
            // cell {2, 0} lies at grid cell {5, 3}.
            EXPECT_EQ(piece.position, at);
            for (host::Int2 cell : c.copies[k])
                EXPECT_EQ(level.world().position.Find(at + cell), &piece);
        }
        for (host::Int2 cell : c.kept)
            EXPECT_EQ(level.world().position.Find(at + cell), &block);
        for (host::Int2 h : c.hits)
            EXPECT_EQ(level.world().position.Find(at + h), nullptr);
        ASSERT_TRUE(split.hitPoints.has_value());
        Cells expectedHits;
        for (host::Int2 h : c.hits)
            expectedHits.push_back(at + h);
        // Both lists are sorted because the order of the hit cells is not part of what is checked.
        std::sort(expectedHits.begin(), expectedHits.end());
        Cells gotHits = *split.hitPoints;
        std::sort(gotHits.begin(), gotHits.end());
        EXPECT_EQ(gotHits, expectedHits);
    }
}

TEST_F(SubdivideTest, UndoDeletesTheCopiesAndGivesTheBlockItsCellsBack) {
    Open(10, 10);
    Machine& block = SplitBlock("block", {3, 3}, {{1, 2}, {0, 1}, {1, 1}, {2, 1}, {1, 0}});
    StartLevel();
    // Saved so that undo is checked against the block's own cell list as well as the state text.
    const CellList authored = block.cells;
    const std::string before = State();
    RunStep(Hit(block, {{4, 4}}));
    EXPECT_EQ(Pieces().size(), 3u);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(State(), before);
    EXPECT_EQ(block.cells, authored);
    EXPECT_FALSE(block.destroyed);
    Frame();
    EXPECT_EQ(scene.FindByName("block", true), &block.gameObject());
    EXPECT_EQ(builder.Root().transform().Children().size(), 1u) << "the copies are gone from the scene";
}

TEST_F(SubdivideTest, UndoOfASecondHitLeavesTheBlockAsTheFirstHitLeftIt) {
    Open(10, 10);
    Machine& block = SplitBlock("block", {3, 3}, {{0, 0}, {1, 0}, {2, 0}});
    StartLevel();
    RunStep(Hit(block, {{4, 3}}));
    Frame();
    ASSERT_TRUE(block.destroyed) << "the block carries the first piece, marked by the hit";
    // The first hit left the block with only offset {0, 0}, so this one takes its last cell. Undo
    // then has to bring back that cell together with the mark, not a whole block.
    RunStep(Hit(block, {{3, 3}}));
    EXPECT_TRUE(block.Cells().empty());
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(block.destroyed) << "the mark the first hit left is part of the position";
    EXPECT_EQ(CellsOfEntity(block), (Cells{{0, 0}}));
    EXPECT_EQ(At({3, 3}), &block);
    EXPECT_EQ(Pieces().size(), 1u);
}

TEST_F(SubdivideTest, RestartRemovesEverySplitPiece) {
    Open(10, 10);
    Machine& block = SplitBlock("block", {3, 3}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
    StartLevel();
    const std::string start = State();
    RunStep(Hit(block, {{4, 3}}));
    Frame();
    Entity& piece = *Pieces().at(0);
    // The piece holds offsets {2, 0} to {4, 0}, and this hit takes {3, 0} from its middle. That
    // makes a copy of a copy, and the restart has to remove both.
    RunStep(Hit(piece, {{6, 3}}));
    EXPECT_EQ(Pieces().size(), 2u);
    Restart();
    EXPECT_EQ(State(), start);
    Frame();
    EXPECT_EQ(builder.Root().transform().Children().size(), 1u);
}

TEST_F(SubdivideTest, SplitPieceIsARealBlockThatCanBePushedAndSplitAgain) {
    Open(12, 8);
    Machine& block = SplitBlock("block", {3, 3}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
    Head& head = builder.AddHead("H", {9, 3}, kLeft);
    StartLevel();
    RunStep(Hit(block, {{4, 3}}));
    ASSERT_EQ(Pieces().size(), 1u);
    Entity& piece = *Pieces()[0];
    EXPECT_EQ(CellsOfEntity(piece), (Cells{{2, 0}, {3, 0}, {4, 0}}));
    Frame();
    EXPECT_FALSE(piece.destroyed) << "its own first frame made it whole";
    EXPECT_NE(piece.gameObject().GetComponent<PushableController>(), nullptr);
    EXPECT_NE(piece.gameObject().GetComponent<EntityCommandGenerator>(), nullptr);

    const std::string split = State();
    ASSERT_TRUE(play->Move(kLeft));
    // The piece covers columns 5 to 7, and the first hit left column 4 free. The head goes from 9
    // to 8, then to 7, which pushes the piece into columns 4 to 6.
    ASSERT_TRUE(play->Move(kLeft)) << "the head reaches the piece and shoves it";
    EXPECT_EQ(head.position, (host::Int2{7, 3}));
    for (int x = 4; x <= 6; ++x)
        EXPECT_EQ(At({x, 3}), &piece) << x;

    RunStep(Hit(piece, {{5, 3}}));
    ASSERT_EQ(Pieces().size(), 2u);
    // The push moved the piece's position and left its offsets alone, so grid cell {5, 3} is now
    // offset {3, 0}.
    EXPECT_EQ(CellsOfEntity(piece), (Cells{{2, 0}}));
    EXPECT_EQ(CellsOfEntity(*Pieces()[1]), (Cells{{4, 0}}));
    // Three undos take back the second split and the two moves. The first split stays, as the
    // snapshot was taken after it.
    ASSERT_TRUE(Undo());
    ASSERT_TRUE(Undo());
    ASSERT_TRUE(Undo());
    EXPECT_EQ(State(), split);
}

TEST_F(SubdivideTest, LaserBeamCutsThroughABlockAndSplitsIt) {
    Open(10, 8);
    Machine& block = SplitBlock("block", {4, 2}, {{0, 0}, {0, 1}, {0, 2}});
    // Range 5 covers {2, 3} to {6, 3}. The beam meets the block at {4, 3}, its offset {0, 1}, and
    // goes on because that cell is destroyed.
    ActionLaser& laser = Laser({1, 3}, kRight, 5);
    StartLevel();
    const std::string before = State();
    RunStep(laser.GetCommands(true, false));
    EXPECT_EQ(laser.distance, 5.0f) << "the beam passes through the block";
    EXPECT_EQ(CellsOfEntity(block), (Cells{{0, 0}}));
    ASSERT_EQ(Pieces().size(), 1u);
    EXPECT_EQ(CellsOfEntity(*Pieces()[0]), (Cells{{0, 2}}));
    EXPECT_EQ(events.delayedPower, 1);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(State(), before);
}

class CountingLook : public host::Component, public ISplitLook {
public:
    void ShowCells(World&, const Entity& entity) override { shown.push_back(CellsOfEntity(entity)); }
    std::vector<Cells> shown;
};

TEST_F(SubdivideTest, LookIsRedrawnFromTheCurrentCellsOnEveryChangeOfState) {
    registry.Add<CountingLook>("CountingLook");
    Open(10, 10);
    Machine& block = SplitBlock("block", {3, 3}, {{0, 0}, {1, 0}, {2, 0}});
    auto& look = block.gameObject().AddComponent<CountingLook>();
    StartLevel();
    ASSERT_EQ(look.shown.size(), 1u) << "drawn on the first frame";
    RunStep(Hit(block, {{4, 3}}));
    ASSERT_TRUE(Undo());
    // The three drawings are the start, the hit and the undo. The split-off piece is a separate
    // object, so its cell {2, 0} does not appear in this list.
    EXPECT_EQ(look.shown, (std::vector<Cells>{{{0, 0}, {1, 0}, {2, 0}}, {{0, 0}}, {{0, 0}, {1, 0}, {2, 0}}}));
}

}  // namespace
}  // namespace annelid::testing
