#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/clip_probe.h"
#include "support/turn_fixture.h"

namespace annelid::testing {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// Absorbs rounding from summing many frame lengths.
constexpr double kSlack = 1e-6;

using Held = std::initializer_list<std::pair<InputAction, float>>;
// An initializer_list does not own its elements. At namespace scope the arrays behind these lists
// last as long as the program, so passing a Held by value stays valid.
const Held kRight{{InputAction::Horizontal, 1.0f}};
const Held kBack{{InputAction::Back, 1.0f}};
const Held kNext{{InputAction::Switch, 1.0f}};
const Held kPrevious{{InputAction::Switch, -1.0f}};

// Seconds between two events that should be `expected` apart on a 60 Hz clock:
// an event can only land on a frame, so it may come up to one frame late.
void ExpectGap(double from, double to, double expected, const char* what) {
    // With 0.1 expected, a gap from 0.1 to about 0.1167 s passes. Coming early is a failure, apart
    // from the rounding slack.
    EXPECT_GE(to - from, expected - kSlack) << what;
    EXPECT_LE(to - from, expected + kFrame + kSlack) << what;
}

const std::vector<std::string_view> kOneWorm = {
    "####################",  //
    "##1<. . . . . . . ##",  //
    "##. . . . . . . . ##",  //
    "##. . . . . . . ()##",  //
    "####################",
};

const std::vector<std::string_view> kTwoWorms = {
    "####################",  //
    "##1<. . . . . . . ##",  //
    "##. . . . . . . . ##",  //
    "##2<. . . . . . ()##",  //
    "####################",
};

// Three worms; worm 2 stands next to the goal.
const std::vector<std::string_view> kThreeWorms = {
    "####################",  //
    "##1<. . 2<(). . . ##",  //
    "##. . . . . . . . ##",  //
    "##. . . . . . . 3<##",  //
    "####################",
};

// Worm 2 stands next to the goal.
const std::vector<std::string_view> kTwoWormsOneGoalAhead = {
    "##############",  //
    "##1<. 2<(). ##",  //
    "##############",
};

const std::vector<std::string_view> kBesideGoal = {
    "##############",  //
    "##. 1<(). . ##",  //
    "##############",
};

// `rows` points at one of the drawings above, which must outlive the case. When `scripted` is
// false the level does not use the fixture's ScriptedNetwork, so a check must not rely on its
// counters or waves.
struct TurnCase {
    const char* name;
    const std::vector<std::string_view>* rows;
    bool scripted;
    std::function<void(TurnFixture&)> check;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the bytes of the struct.
void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.name;
}

void HeldMoveRepeats(TurnFixture& t) {
    Head& a = t.HeadNamed("a");
    // Now() is read after a frame has run, so an event in the very next frame carries a time one
    // frame ahead of this one.
    const double pressed = t.Now() + kFrame;
    const std::vector<double> moves = t.FramesWhereHeadMoved(a, 60, kRight);
    // Sixty frames are one second. Steps 15 or 16 frames apart fall on frames 1, 16, 31, 46 or 1,
    // 17, 33, 49, so four fit either way, and the seven open cells to the right are not used up.
    ASSERT_GE(moves.size(), 4u);
    EXPECT_NEAR(moves[0], pressed, kSlack) << "the first step comes in the frame of the press";
    for (size_t k = 1; k < moves.size(); ++k)
        ExpectGap(moves[k - 1], moves[k], 0.25, "a held move repeats every 0.25 s");
}

void ReactionBatchesPlayATenthApart(TurnFixture& t) {
    t.network().QueueWaves({{}, {}, {}});
    const double pressed = t.Now() + kFrame;
    t.Frame(kRight);
    t.Settle();
    const auto& runs = t.network().RunTimes();
    ASSERT_EQ(runs.size(), 3u);
    ExpectGap(pressed, runs[0], 0.1, "first reaction after the move");
    ExpectGap(runs[0], runs[1], 0.1, "second reaction");
    ExpectGap(runs[1], runs[2], 0.1, "third reaction");
    // The settled start already counts as one session, so one move makes two. A session per
    // reaction would make five.
    EXPECT_EQ(t.level().executor.sessions.size(), 2u) << "the move and its reactions are one undo step";
}

void MoveDuringPlaybackOnlySkipsPauses(TurnFixture& t) {
    Head& a = t.HeadNamed("a");
    const host::Int2 start = a.position;
    t.network().QueueWaves({{}, {}, {}});
    t.Frame(kRight);
    // Waits for the first reaction, so that the next press falls in the middle of the playback.
    while (t.network().RunTimes().empty())
        t.Frame();
    t.Frame(kRight);
    t.Frame();
    const auto& runs = t.network().RunTimes();
    // Two frames after the first reaction all three have run. At the normal pace the third would
    // need 0.2 s more, which is 12 frames.
    ASSERT_EQ(runs.size(), 3u) << "the rest of the turn plays one batch per frame";
    EXPECT_NEAR(runs[2] - runs[1], kFrame, kSlack);
    t.Settle();
    // One cell to the right is the first press alone; a second move would have made it two.
    EXPECT_EQ(a.position, start + host::Int2::Right())
        << "the press during playback is not a move of its own";
    EXPECT_EQ(t.level().executor.sessions.size(), 2u);
}

void DiagonalNeverMoves(TurnFixture& t) {
    Head& a = t.HeadNamed("a");
    const host::Int2 start = a.position;
    // Thirty frames last 0.5 s, twice the repeat delay, so a repeat that let the diagonal through
    // would show as well.
    t.Frames(30, {{InputAction::Horizontal, 1.0f}, {InputAction::Vertical, -1.0f}});
    t.Settle();
    EXPECT_EQ(a.position, start);
    EXPECT_EQ(t.level().executor.sessions.size(), 1u);
}

void UndoAtStartDoesNothing(TurnFixture& t) {
    Head& a = t.HeadNamed("a");
    const host::Int2 start = a.position;
    // Setting up the level may already have recomputed the state, so the count is compared with
    // this value and not with zero.
    const int recomputed = t.network().StateRecomputations();
    t.Frame(kBack);
    t.Settle();
    EXPECT_EQ(a.position, start);
    EXPECT_EQ(t.level().executor.sessions.size(), 1u) << "the settled start is never undone";
    EXPECT_EQ(t.network().StateRecomputations(), recomputed);
}

void UndoRestoresLevelAndSelection(TurnFixture& t) {
    Head& b = t.HeadNamed("b");
    const host::Int2 start = b.position;
    t.Frame(kNext);
    // The empty frame stands for letting go of the key, so that a later kNext counts as a new
    // press.
    t.Frame();
    t.Settle();
    t.Frame(kRight);
    t.Settle();
    t.Frame(kNext);
    t.Frame();
    t.Settle();
    // The selection has wrapped from b back to a. Undo must therefore change it to get b selected
    // again, not just leave it alone.
    ASSERT_EQ(t.level().selectedHeadIndex, 0);
    const int recomputed = t.network().StateRecomputations();
    t.Frame(kBack);
    t.Settle();
    EXPECT_EQ(b.position, start);
    EXPECT_EQ(t.level().selectedHeadIndex, 1) << "undo gives back the worm that made the move";
    EXPECT_TRUE(b.inUsage);
    EXPECT_FALSE(t.HeadNamed("a").inUsage);
    // Undo recomputes the power state exactly once; nothing else between the two readings may do
    // so.
    EXPECT_EQ(t.network().StateRecomputations(), recomputed + 1);
}

void SwitchingSkipsFinishedWorms(TurnFixture& t) {
    t.Frame(kNext);
    t.Frame();
    t.Settle();
    ASSERT_EQ(t.level().selectedHeadIndex, 1);
    t.Frame(kRight);
    t.Settle();
    ASSERT_TRUE(t.HeadNamed("b").completed);
    // Heads are indexed a = 0, b = 1, c = 2. Finishing b moves the selection from 1 to 2 without a
    // key press.
    EXPECT_EQ(t.level().selectedHeadIndex, 2) << "a finished worm hands the selection on";
    t.Frame(kNext);
    t.Frame();
    t.Settle();
    // From c the selection wraps past the end to a.
    EXPECT_EQ(t.level().selectedHeadIndex, 0);
    t.Frame(kNext);
    t.Frame();
    t.Settle();
    EXPECT_EQ(t.level().selectedHeadIndex, 2) << "next skips the finished worm";
    t.Frame(kPrevious);
    t.Frame();
    t.Settle();
    // Going back from 2 would reach 1, but b is finished, so it lands on 0.
    EXPECT_EQ(t.level().selectedHeadIndex, 0) << "previous skips it too";
}

void HeldSwitchSelectsOnce(TurnFixture& t) {
    // Twenty frames are longer than the 0.25 s repeat of a held move. With two worms, a second
    // switch would bring the selection back to 0.
    t.Frames(20, kNext);
    t.Settle();
    EXPECT_EQ(t.level().selectedHeadIndex, 1);
}

void SwitchStaysOnTheLastUnfinishedWorm(TurnFixture& t) {
    t.Frame(kNext);
    t.Frame();
    t.Settle();
    t.Frame(kRight);
    t.Settle();
    ASSERT_TRUE(t.HeadNamed("b").completed);
    // Two separate presses with only a left: neither may step onto the finished b.
    t.Frame(kNext);
    t.Frame();
    t.Settle();
    t.Frame(kNext);
    t.Frame();
    t.Settle();
    EXPECT_EQ(t.level().selectedHeadIndex, 0);
}

void EndSequence(TurnFixture& t) {
    host::GameObject& victory = t.run().engine().scene().NewObject("Victory");
    auto& clip = victory.AddComponent<ClipProbe>();
    // Starts inactive, so that ActiveSelf at the end proves that the end sequence switched it on.
    victory.SetActive(false);
    t.level().winAnimation = host::Ref<host::GameObject>(&victory);

    Head& a = t.HeadNamed("a");
    t.Frame(kRight);
    while (!a.completed)
        t.Frame();
    const double won = t.Now();
    EXPECT_FALSE(t.level().levelLoaded);
    EXPECT_FALSE(t.level().canPlay) << "no input is read after the last worm finished";

    // The sequence should take about 4 s; the limit of 10 s makes a stuck one fail instead of
    // running on.
    ASSERT_TRUE(t.run().RunFor(10.0, [&] { return t.run().Unloaded().has_value(); }));
    ASSERT_EQ(clip.played.size(), 1u);
    EXPECT_TRUE(victory.ActiveSelf());
    ExpectGap(won, clip.played[0], 2.0, "the victory animation starts 2 s after the win");
    ExpectGap(clip.played[0], t.run().UnloadedAt(), 2.0, "the level unloads 2 s after that");
    // Unloaded() is an optional, so this holds only if it has a value and that value is true.
    EXPECT_EQ(t.run().Unloaded(), true) << "unloaded as completed";
}

void DestructionPausesHalfASecond(TurnFixture& t) {
    ScriptedNetwork::Wave blast;
    blast.destroys = true;
    t.network().QueueWaves({blast, {}});
    t.Frame(kRight);
    t.Settle();
    const auto& runs = t.network().RunTimes();
    ASSERT_EQ(runs.size(), 2u);
    // The pause comes first, then the usual wait for the next batch.
    EXPECT_GE(runs[1] - runs[0], 0.6 - kSlack);
    // The 0.5 s pause and the 0.1 s wait can each end up to one frame late, hence two frames of
    // tolerance.
    EXPECT_LE(runs[1] - runs[0], 0.6 + 2 * kFrame + kSlack);
}

void DestroyedHeadIsUndoneAfterHalfASecond(TurnFixture& t) {
    Head& a = t.HeadNamed("a");
    const host::Int2 start = a.position;
    ScriptedNetwork::Wave cut;
    cut.destroyHead = &a;
    t.network().QueueWaves({cut});
    t.Frame(kRight);
    while (!a.destroyed)
        t.Frame();
    const double destroyed = t.Now();
    // These presses come while the head is destroyed. The position stays one cell right of the
    // start, which is the move made before.
    t.Frames(3, kRight);
    EXPECT_EQ(a.position, start + host::Int2::Right()) << "a destroyed worm blocks every move";
    while (a.destroyed)
        t.Frame();
    // Accepts about 0.517 to 0.533 s, measured from the frame in which the head was first seen
    // destroyed.
    ExpectGap(destroyed, t.Now(), 0.5 + kFrame, "the step is undone by itself after 0.5 s");
    EXPECT_EQ(a.position, start);
    // The move's session is gone again, which leaves the settled start.
    EXPECT_EQ(t.level().executor.sessions.size(), 1u);
}

// The three cases in which a worm reaches a goal run without the scripted network; the others use
// its waves, its counters or just its silence.
const TurnCase kCases[] = {
    {"HeldMoveRepeatsEveryQuarterSecond", &kOneWorm, true, HeldMoveRepeats},
    {"ReactionBatchesPlayATenthApart", &kOneWorm, true, ReactionBatchesPlayATenthApart},
    {"MoveDuringPlaybackOnlySkipsPauses", &kOneWorm, true, MoveDuringPlaybackOnlySkipsPauses},
    {"DiagonalNeverMoves", &kOneWorm, true, DiagonalNeverMoves},
    {"UndoRightAfterStartDoesNothing", &kOneWorm, true, UndoAtStartDoesNothing},
    {"UndoAfterMoveRestoresLevelAndSelection", &kTwoWorms, true, UndoRestoresLevelAndSelection},
    {"HeldSwitchSelectsOnce", &kTwoWorms, true, HeldSwitchSelectsOnce},
    {"SwitchingSkipsFinishedWorms", &kThreeWorms, false, SwitchingSkipsFinishedWorms},
    {"SwitchStaysOnTheLastUnfinishedWorm", &kTwoWormsOneGoalAhead, false, SwitchStaysOnTheLastUnfinishedWorm},
    {"EndSequenceTiming", &kBesideGoal, false, EndSequence},
    {"DestructionPausesHalfASecond", &kOneWorm, true, DestructionPausesHalfASecond},
    {"DestroyedHeadIsUndoneAfterHalfASecond", &kOneWorm, true, DestroyedHeadIsUndoneAfterHalfASecond},
};

class TurnTiming : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TurnTiming, FollowsTheTurnRules) {
    const TurnCase& c = GetParam();
    TurnFixture fixture(*c.rows, c.scripted);
    c.check(fixture);
}

INSTANTIATE_TEST_SUITE_P(Level, TurnTiming, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TurnCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace annelid::testing
