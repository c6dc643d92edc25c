#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/turn_fixture.h"

namespace annelid::testing {
namespace {

const std::vector<std::string_view> kRoom = {
    "####################",  //
    "##1<. . . . . . . ##",  //
    "##. . . . . . . . ##",  //
    "##. . . . . . . ()##",  //
    "####################",
};

constexpr int kStepLimit = 1000;

// What a turn left behind, read the same way after either way of playing it.
struct Played {
    std::vector<std::string> trace;
    host::Int2 head;
    size_t sessions = 0;
    int evaluations = 0;
    int recomputations = 0;
    size_t reactions = 0;
    bool operator==(const Played&) const = default;
};

struct Recorder {
    explicit Recorder(TurnFixture& t) {
        t.level().trace = [this](std::string_view line) { lines.emplace_back(line); };
    }
    std::vector<std::string> lines;
};

Played Read(TurnFixture& t, const Recorder& recorder) {
    return {recorder.lines,
            t.HeadNamed("a").position,
            t.level().executor.sessions.size(),
            t.network().Evaluations(),
            t.network().StateRecomputations(),
            t.network().RunTimes().size()};
}

void PrintTo(const Played& p, std::ostream* os) {
    for (const std::string& line : p.trace)
        *os << line << " | ";
    *os << "head (" << p.head.x << ", " << p.head.y << "), " << p.sessions << " sessions, " << p.evaluations
        << " evaluations, " << p.recomputations << " recomputations, " << p.reactions << " reactions";
}

enum class Wave { Plain, Blast, CutHead };

struct StepCase {
    const char* name;
    // The waves the network answers the move with.
    std::vector<Wave> waves;
    TurnOutcome outcome;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<ScriptedNetwork::Wave> WavesFor(TurnFixture& t, const std::vector<Wave>& waves) {
    std::vector<ScriptedNetwork::Wave> out;
    for (Wave wave : waves) {
        ScriptedNetwork::Wave& made = out.emplace_back();
        made.destroys = wave == Wave::Blast;
        made.destroyHead = wave == Wave::CutHead ? &t.HeadNamed("a") : nullptr;
    }
    return out;
}

const StepCase kSteps[] = {
    {"MoveAlone", {}, TurnOutcome::Moved},
    {"ThreeReactions", {Wave::Plain, Wave::Plain, Wave::Plain}, TurnOutcome::Moved},
    {"DestructionPauseBetweenReactions", {Wave::Blast, Wave::Plain}, TurnOutcome::Moved},
    {"DestroyedHeadIsTakenBack", {Wave::Plain, Wave::CutHead, Wave::Plain}, TurnOutcome::Refused},
    {"DestructionThatDestroysTheHead", {Wave::Blast, Wave::CutHead}, TurnOutcome::Refused},
};

class TurnStepTest : public ::testing::TestWithParam<StepCase> {};

// The frame loop and the clock-free turn are the same steps with and without
// the pauses between them: a turn ends the same either way.
TEST_P(TurnStepTest, TheClockFreeTurnEndsAsTheFrameLoopEndsIt) {
    const StepCase& c = GetParam();

    TurnFixture clocked(kRoom, true);
    Recorder clockedTrace(clocked);
    clocked.network().QueueWaves(WavesFor(clocked, c.waves));
    clocked.Frame({{InputAction::Horizontal, 1.0f}});
    clocked.Settle();

    TurnFixture clockFree(kRoom, true);
    Recorder clockFreeTrace(clockFree);
    clockFree.network().QueueWaves(WavesFor(clockFree, c.waves));
    const double before = clockFree.Now();
    const std::optional<TurnOutcome> outcome = clockFree.level().PlayTurn(host::Int2::Right(), kStepLimit);

    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(*outcome, c.outcome);
    EXPECT_EQ(clockFree.Now(), before) << "no frame ran";
    EXPECT_TRUE(clockFree.level().TurnOver());
    EXPECT_EQ(Read(clockFree, clockFreeTrace), Read(clocked, clockedTrace));
}

INSTANTIATE_TEST_SUITE_P(Turns, TurnStepTest, ::testing::ValuesIn(kSteps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TurnStep, AMoveThatMakesNoCommandIsNoTurn) {
    // The head faces left, here into the wall.
    const std::vector<std::string_view> facingWall = {
        "############",  //
        "##1<. . ()##",  //
        "############",
    };
    TurnFixture t(facingWall, true);
    ASSERT_EQ(t.HeadNamed("a").direction, host::Int2(-1, 0));
    ASSERT_EQ(t.level().PlayTurn(host::Int2(-1, 0), kStepLimit), TurnOutcome::NoMove);
    EXPECT_EQ(t.level().currentSession, nullptr);
    EXPECT_EQ(t.level().executor.sessions.size(), 1u);
}

TEST(TurnStep, ReactionsThatNeverSettleAreReportedAfterTheLimit) {
    TurnFixture t(kRoom, true);
    t.network().QueueWaves({{}, {}, {}, {}});
    EXPECT_EQ(t.level().PlayTurn(host::Int2::Right(), 3), std::nullopt);
}

}  // namespace
}  // namespace annelid::testing
