/*
 * Checks what destroying part of a worm does to its parent and child links and to the grid, and
 * that undo or restart brings the worm back. Three of the tests go through the fixture in a fixed
 * order: open a level, build the worm, start the level, capture the state as text, run the
 * destruction, then compare. The blast test builds its own scene instead, so that it can repeat
 * the whole sequence for two bomb positions.
 */
#include <gtest/gtest.h>

#include "destruction/destruction_fixture.h"

namespace annelid::testing {
namespace {

class WormCutTest : public DestructionFixture {
protected:
    // H at (5,5) with B1, B2, B3 trailing to the left.
    Head& FourSegments() { return DestructibleWorm({{5, 5}, {4, 5}, {3, 5}, {2, 5}}, kRight); }
    // Walks the child links from the head, so index 0 is the head itself. The index must stay
    // below the chain's length, as no link is checked for null.
    Worm& Segment(Head& head, int index) {
        Worm* w = &head;
        for (int k = 0; k < index; ++k)
            w = w->child;
        return *w;
    }
};

TEST_F(WormCutTest, DestroyedBodyCutsTheChainAndUndoLinksItAgain) {
    Open(10, 10);
    Head& head = FourSegments();
    StartLevel();
    // The references are taken while the chain is whole; after the cut head.child is null and
    // Segment could no longer reach them.
    Worm& b1 = Segment(head, 1);
    Worm& b2 = Segment(head, 2);
    Worm& b3 = Segment(head, 3);
    const std::string before = State();
    RunStep(Destroy<WormDestructible>(b1));
    EXPECT_TRUE(b1.destroyed);
    EXPECT_EQ(head.child, nullptr);
    EXPECT_EQ(b1.parent, nullptr);
    EXPECT_EQ(b2.parent, nullptr);
    // The cut also dissolves links it does not touch directly: b2 and b3 were still joined, yet
    // both end up loose.
    EXPECT_EQ(b2.child, nullptr);
    EXPECT_EQ(b3.parent, nullptr);
    EXPECT_EQ(At({4, 5}), nullptr);
    EXPECT_EQ(At({5, 5}), &head);
    EXPECT_EQ(At({3, 5}), &b2);
    EXPECT_EQ(At({2, 5}), &b3);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(State(), before);
}

TEST_F(WormCutTest, DestroyedHeadLeavesItsWholeBodyLooseAndStillOnTheGrid) {
    Open(10, 10);
    Head& head = FourSegments();
    StartLevel();
    const std::string before = State();
    RunStep(Destroy<WormDestructible>(head));
    EXPECT_TRUE(head.destroyed);
    EXPECT_EQ(head.child, nullptr);
    EXPECT_EQ(At({5, 5}), nullptr);
    // The body is looked up by cell because its links are gone and can't be walked from the head.
    for (host::Int2 cell : {host::Int2{4, 5}, host::Int2{3, 5}, host::Int2{2, 5}}) {
        Entity* left = At(cell);
        ASSERT_NE(left, nullptr) << CellText(cell);
        auto* segment = dynamic_cast<Worm*>(left);
        EXPECT_EQ(segment->parent, nullptr);
        EXPECT_EQ(segment->child, nullptr);
    }
    ASSERT_TRUE(Undo());
    EXPECT_EQ(State(), before);
}

TEST_F(WormCutTest, BlastOverTheWholeWormDestroysEverySegmentInAnyOrderAndUndoRestoresTheChain) {
    // Bombs on either side scan the worm's cells in different orders.
    for (host::Int2 bombAt : {host::Int2{3, 7}, host::Int2{4, 3}}) {
        SCOPED_TRACE(CellText(bombAt));
        // A fresh registry and scene per bomb position means the second blast also starts from a
        // whole worm.
        host::ComponentRegistry reg;
        RegisterDestructionComponents(reg);
        host::Scene s(&reg);
        LevelBuilder b(s);
        b.SetTerrainDimensions(10, 10);
        Head& head = b.AddHead("H", {5, 5}, kRight);
        head.gameObject().AddComponent<WormDestructible>();
        for (int k = 1; k <= 3; ++k)
            b.AddBody("B" + std::to_string(k), {5 - k, 5}, kRight, &head)
                .gameObject()
                .AddComponent<WormDestructible>();
        Machine& m = b.AddWall("bomb", bombAt);
        auto& node = m.gameObject().AddComponent<PowerMachine>();
        auto& bomb = m.gameObject().AddComponent<ActionBomb>();
        bomb.transmitter = &node;
        // The farthest worm cell is two columns and two rows from either bomb: (5,5) from (3,7),
        // and (2,5) from (4,3).
        bomb.range = 3;
        s.Step(1.0 / 60.0);
        PuzzlePlay p(b.Root());
        p.Start();
        auto session = p.executor().GetNewSession();
        // The whole blast goes in as one batch, and the single Undo below has to reverse it for
        // all four segments.
        session->AddCommandsToNewBatch(bomb.GetCommands(true, false));
        session->CommitLastBatch();
        p.executor().StoreSession(std::move(session));
        for (int k = 2; k <= 5; ++k)
            EXPECT_EQ(b.world().position.Find({k, 5}), nullptr) << k;
        EXPECT_TRUE(head.destroyed);
        ASSERT_TRUE(p.Undo());
        std::vector<host::Int2> chain;
        // Walking from the head tests the links themselves, and the grid lookup must return the
        // same object, not just some segment in that cell.
        for (Worm* w = &head; w; w = w->child) {
            chain.push_back(w->position);
            EXPECT_FALSE(w->destroyed);
            EXPECT_EQ(b.world().position.Find(w->position), w);
        }
        EXPECT_EQ(chain, (std::vector<host::Int2>{{5, 5}, {4, 5}, {3, 5}, {2, 5}}));
    }
}

TEST_F(WormCutTest, RestartMakesACutWormWholeAgain) {
    Open(10, 10);
    Head& head = FourSegments();
    StartLevel();
    const std::string start = State();
    // Segment runs before the destruction is applied, while B2 can still be reached from the head.
    RunStep(Destroy<WormDestructible>(Segment(head, 2)));
    Restart();
    EXPECT_EQ(State(), start);
}

}  // namespace
}  // namespace annelid::testing
