#include "solver/hint.h"

#include <gtest/gtest.h>

#include <chrono>

#include "support/level_fixture.h"

namespace annelid::testing {
namespace {

TEST(Hint, NamesTheNextMoveOfAShortestSolution) {
    const LevelFixture fixture(LevelFixture::Data("block-in-the-way.json"));
    const Hint start = NextMoveHint(fixture.level(), fixture.registry(), {}, 10000);
    EXPECT_EQ(start.kind, HintKind::NextMove);
    EXPECT_EQ(start.inputs, "U");
    EXPECT_EQ(start.movesLeft, 7);

    // Four of the seven moves are played, so three must be left.
    const Hint later = NextMoveHint(fixture.level(), fixture.registry(), Moves("URRR"), 10000);
    EXPECT_EQ(later.kind, HintKind::NextMove);
    EXPECT_EQ(later.inputs, "D");
    EXPECT_EQ(later.movesLeft, 3);
}

// Shoved twice, the block can only go on toward the pad, and on the pad it seals it.
TEST(Hint, WarnsOfADeadEndAndCountsTheUndosOutOfIt) {
    const LevelFixture fixture(LevelFixture::Data("block-in-the-way.json"));
    const Hint hint = NextMoveHint(fixture.level(), fixture.registry(), Moves("RR"), 10000);
    EXPECT_EQ(hint.kind, HintKind::DeadEnd);
    EXPECT_EQ(hint.undos, 1);

    // The two moves added after RR each cost one more undo: 1 + 2 = 3, back to the position after
    // the first R.
    const Hint deeper = NextMoveHint(fixture.level(), fixture.registry(), Moves("RRUD"), 10000);
    EXPECT_EQ(deeper.kind, HintKind::DeadEnd);
    EXPECT_EQ(deeper.undos, 3);
}

TEST(Hint, CountsUndosBackToTheLastWinnablePosition) {
    // Two worms jammed in the corner: the lead's replay of this position shows them stuck.
    const LevelFixture fixture(LevelFixture::Shipped("zone0/07-shove.json"));
    const Hint hint = NextMoveHint(fixture.level(), fixture.registry(), Moves("NLLDRRND"), 100000);
    ASSERT_EQ(hint.kind, HintKind::DeadEnd);
    // Also guards the cast below: an undo count of -1 would turn into a huge size_t.
    ASSERT_GE(hint.undos, 1);
    std::vector<MoveInput> back = Moves("NLLDRRND");
    back.insert(back.end(), static_cast<size_t>(hint.undos), MoveInput::Undo);
    EXPECT_EQ(NextMoveHint(fixture.level(), fixture.registry(), back, 100000).kind, HintKind::NextMove);
    // With one undo fewer the position must still be lost, which proves the count is the smallest
    // that works. If the count was 1, this is the original script again.
    back.pop_back();
    EXPECT_EQ(NextMoveHint(fixture.level(), fixture.registry(), back, 100000).kind, HintKind::DeadEnd);
}

TEST(Hint, APastDeadlineLeavesItUnknownAndSaysWhy) {
    const LevelFixture fixture(LevelFixture::Data("open-room.json"));
    SolveOptions options;
    options.deadline = std::chrono::steady_clock::now();
    const Hint hint = NextMoveHint(fixture.level(), fixture.registry(), options);
    EXPECT_EQ(hint.kind, HintKind::Unknown);
    EXPECT_TRUE(hint.outOfTime);
}

TEST(Hint, SaysAWonLevelIsWon) {
    const LevelFixture fixture(LevelFixture::Data("corridor-1.json"));
    EXPECT_EQ(NextMoveHint(fixture.level(), fixture.registry(), Moves("R"), 100).kind, HintKind::Won);
}

TEST(Hint, GivesAnUnwinnableStartNoUndoCount) {
    const LevelFixture fixture(LevelFixture::Data("walled-off.json"));
    const Hint hint = NextMoveHint(fixture.level(), fixture.registry(), Moves("R"), 100);
    EXPECT_EQ(hint.kind, HintKind::DeadEnd);
    // No undo can help when the start itself cannot be won, so -1 stands in place of a count.
    EXPECT_EQ(hint.undos, -1);
}

}  // namespace
}  // namespace annelid::testing
