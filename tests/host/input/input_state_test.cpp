#include "host/input/input_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace annelid::testing {
namespace {

using namespace host;

struct Flags {
    bool held, down, up;
    // EXPECT_EQ compares whole Flags values, so a frame fails if one of the three differs.
    bool operator==(const Flags&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Flags. Without it a failure would not show the flags by name.
void PrintTo(const Flags& f, std::ostream* os) {
    *os << "{held " << f.held << ", down " << f.down << ", up " << f.up << "}";
}

using Change = std::function<void(InputState&)>;

// A control's flags over several frames: each frame starts with BeginFrame,
// then applies its changes, then is read.
struct ControlCase {
    const char* name;
    // The outer index is the frame and the inner list keeps the order of changes within it. An
    // empty inner list is a frame in which nothing happens.
    std::vector<std::vector<std::string>> frames;  // "press" / "release" per frame
    // Needs one entry for each entry of frames, because the test indexes both with the same
    // counter.
    std::vector<Flags> expected;
};

// Built on the first call and returned by reference, so the loop over the kinds reuses one table.
// In the tap case, frame 0 reads {true, true, false} although the release has already come, and
// frame 1 reads {false, false, true}: the release is held back a frame so that a reader polling
// once per frame can't miss the tap.
const std::vector<ControlCase>& ControlCases() {
    static const std::vector<ControlCase> cases = {
        {"press then release a frame later",
         {{"press"}, {}, {"release"}, {}},
         {{true, true, false}, {true, false, false}, {false, false, true}, {false, false, false}}},
        {"a tap inside one frame is down for that frame and up in the next",
         {{"press", "release"}, {}, {}},
         {{true, true, false}, {false, false, true}, {false, false, false}}},
        {"release and press again in one frame shows both edges and stays held",
         {{"press"}, {"release", "press"}, {}},
         {{true, true, false}, {true, true, true}, {true, false, false}}},
        {"press, release, press in one frame is a single press",
         {{"press", "release", "press"}, {}},
         {{true, true, false}, {true, false, false}}},
        {"a release without a press does nothing",
         {{"release"}, {}},
         {{false, false, false}, {false, false, false}}},
        {"a second press while held is not a new press",
         {{"press"}, {"press"}},
         {{true, true, false}, {true, false, false}}},
    };
    return cases;
}

// The same frame rules hold for every kind of two-state control.
struct ControlKind {
    const char* name;
    std::function<void(InputState&)> press, release;
    std::function<Flags(const InputState&)> read;
};

// Each kind wraps its own press, release and three getters behind the same signatures, so a new
// kind of control gets every case by adding one entry here.
std::vector<ControlKind> Kinds() {
    return {
        {"key", [](InputState& s) { s.PressKey(KeyCode::Space); },
         [](InputState& s) { s.ReleaseKey(KeyCode::Space); },
         [](const InputState& s) {
             return Flags{s.GetKey(KeyCode::Space), s.GetKeyDown(KeyCode::Space), s.GetKeyUp(KeyCode::Space)};
         }},
        {"mouse button", [](InputState& s) { s.PressMouseButton(kMouseSecondary); },
         [](InputState& s) { s.ReleaseMouseButton(kMouseSecondary); },
         [](const InputState& s) {
             return Flags{s.GetMouseButton(kMouseSecondary), s.GetMouseButtonDown(kMouseSecondary),
                          s.GetMouseButtonUp(kMouseSecondary)};
         }},
        {"named button", [](InputState& s) { s.PressButton("XI_Back"); },
         [](InputState& s) { s.ReleaseButton("XI_Back"); },
         [](const InputState& s) {
             return Flags{s.GetButton("XI_Back"), s.GetButtonDown("XI_Back"), s.GetButtonUp("XI_Back")};
         }},
    };
}

TEST(InputStateControls, DownHeldAndUpFollowTheFrameRules) {
    for (const ControlKind& kind : Kinds()) {
        for (const ControlCase& c : ControlCases()) {
            SCOPED_TRACE(std::string(kind.name) + ": " + c.name);
            // A new state per case keeps a control left held by one case, as the last one does,
            // from leaking into the next.
            InputState state;
            for (size_t frame = 0; frame < c.frames.size(); ++frame) {
                state.BeginFrame();
                // Any string other than "press" is applied as a release.
                for (const std::string& change : c.frames[frame])
                    (change == "press" ? kind.press : kind.release)(state);
                EXPECT_EQ(kind.read(state), c.expected[frame]) << "frame " << frame;
            }
        }
    }
}

TEST(InputStateControls, MouseButtonsOutsideTheFourAreIgnored) {
    InputState state;
    // Valid indices run from 0 to 3, so 4 is the first one past the end and -1 the first one
    // below. Both the press and the getters have to accept them without effect.
    state.PressMouseButton(4);
    state.PressMouseButton(-1);
    EXPECT_FALSE(state.GetMouseButton(4));
    EXPECT_FALSE(state.GetMouseButtonDown(-1));
}

TEST(InputStateControls, LosingFocusReleasesEverythingAtOnce) {
    InputState state;
    state.PressKey(KeyCode::W);
    state.PressMouseButton(kMousePrimary);
    state.BeginTouch(1, Vec2(5.0f));
    // Puts the presses into an earlier frame. Without this the release would fall into the frame
    // of the press, and by the tap rule the up edge would only show a frame later.
    state.BeginFrame();
    state.ReleaseEverything();
    EXPECT_FALSE(state.GetKey(KeyCode::W));
    EXPECT_TRUE(state.GetKeyUp(KeyCode::W));
    EXPECT_TRUE(state.GetMouseButtonUp(kMousePrimary));
    // The cancelled touch is still listed in the frame of the release, so a reader can learn that
    // it ended; the next BeginFrame removes it.
    ASSERT_EQ(state.Touches().size(), 1u);
    EXPECT_EQ(state.Touches()[0].phase, TouchPhase::Canceled);
    state.BeginFrame();
    EXPECT_TRUE(state.Touches().empty());
}

TEST(InputStateMouse, MotionAndWheelLastOneFrameAndTheAxesCarryThem) {
    InputState state;
    state.BeginFrame();
    state.MoveMouse(Vec2(100.0f, 50.0f), Vec2(3.0f, -2.0f));
    // Positions replace each other while deltas add up: 3 + 4 = 7 across and -2 - 1 = -3 down.
    state.MoveMouse(Vec2(104.0f, 49.0f), Vec2(4.0f, -1.0f));
    state.ScrollWheel(Vec2(0.0f, 2.0f));
    EXPECT_EQ(state.MousePosition(), Vec2(104.0f, 49.0f));
    EXPECT_EQ(state.MouseDelta(), Vec2(7.0f, -3.0f));
    EXPECT_FLOAT_EQ(state.GetAxisRaw(kMouseXAxis), 7.0f);
    EXPECT_FLOAT_EQ(state.GetAxisRaw(kMouseYAxis), -3.0f);
    // The wheel axis reads a tenth of the scrolled amount, so 2 becomes 0.2.
    EXPECT_FLOAT_EQ(state.GetAxisRaw(kMouseScrollWheelAxis), 0.2f);

    // A new frame clears the motion and the wheel but keeps the pointer's position.
    state.BeginFrame();
    EXPECT_EQ(state.MousePosition(), Vec2(104.0f, 49.0f));
    EXPECT_FLOAT_EQ(state.GetAxisRaw(kMouseXAxis), 0.0f);
    EXPECT_FLOAT_EQ(state.GetAxisRaw(kMouseScrollWheelAxis), 0.0f);
}

TEST(InputStateAxes, NamedAxesKeepTheirValueUntilSetAgain) {
    InputState state;
    // An axis that was never set reads as zero.
    EXPECT_FLOAT_EQ(state.GetAxisRaw("XI_Trigger"), 0.0f);
    state.SetAxis("XI_Trigger", -0.5f);
    // Unlike the mouse axes, a named axis survives BeginFrame, so its source has to set it back to
    // zero itself.
    state.BeginFrame();
    EXPECT_FLOAT_EQ(state.GetAxisRaw("XI_Trigger"), -0.5f);
    state.SetAxis("XI_Trigger", 0.0f);
    EXPECT_FLOAT_EQ(state.GetAxisRaw("XI_Trigger"), 0.0f);
}

struct TouchFrame {
    std::vector<Change> changes;
    std::vector<TouchPhase> phases;  // of the listed touches, in order
};

struct TouchCase {
    const char* name;
    std::vector<TouchFrame> frames;
};

// Each frame compares the complete list of phases, so a finger that stays too long or vanishes too
// early fails as well as one with a wrong phase. In the ordering case id 9 goes down before id 3
// and is listed first, which rules out sorting by id; once 9 has ended and gone, 3 moves to the
// front.
TEST(InputStateTouches, PhasesOverTheFrames) {
    const Vec2 a(10.0f, 20.0f);
    const Vec2 b(40.0f, 60.0f);
    using P = TouchPhase;
    std::vector<TouchCase> cases = {
        {"a held finger is stationary after its first frame",
         {{{[&](InputState& s) { s.BeginTouch(7, a); }}, {P::Began}}, {{}, {P::Stationary}}}},
        {"moving, then lifting, then gone",
         {{{[&](InputState& s) { s.BeginTouch(7, a); }}, {P::Began}},
          {{[&](InputState& s) { s.MoveTouch(7, b); }}, {P::Moved}},
          {{[&](InputState& s) { s.EndTouch(7, b); }}, {P::Ended}},
          {{}, {}}}},
        {"a tap inside one frame begins, then ends in the next frame",
         {{{[&](InputState& s) {
               s.BeginTouch(7, a);
               s.EndTouch(7, a);
           }},
           {P::Began}},
          {{}, {P::Ended}},
          {{}, {}}}},
        {"a cancelled finger stays one frame",
         {{{[&](InputState& s) { s.BeginTouch(7, a); }}, {P::Began}},
          {{[&](InputState& s) { s.CancelTouch(7); }}, {P::Canceled}},
          {{}, {}}}},
        {"fingers are listed in the order they went down",
         {{{[&](InputState& s) { s.BeginTouch(9, a); }}, {P::Began}},
          {{[&](InputState& s) { s.BeginTouch(3, b); }}, {P::Stationary, P::Began}},
          {{[&](InputState& s) { s.EndTouch(9, a); }}, {P::Ended, P::Stationary}},
          {{}, {P::Stationary}}}},
        {"a second begin with a live id only moves the finger",
         {{{[&](InputState& s) { s.BeginTouch(7, a); }}, {P::Began}},
          {{[&](InputState& s) { s.BeginTouch(7, b); }}, {P::Moved}}}},
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.name);
        InputState state;
        for (size_t frame = 0; frame < c.frames.size(); ++frame) {
            // Runs before the changes, so a finger begun in the last frame becomes Stationary
            // here, or Ended if it was also lifted in that frame. A change made afterwards can
            // still turn it into Moved, Ended or Canceled.
            state.BeginFrame();
            for (const Change& change : c.frames[frame].changes)
                change(state);
            std::vector<TouchPhase> phases;
            for (const Touch& t : state.Touches())
                phases.push_back(t.phase);
            EXPECT_EQ(phases, c.frames[frame].phases) << "frame " << frame;
        }
    }
}

TEST(InputStateTouches, DeltaIsThisFramesMovementOnly) {
    InputState state;
    state.BeginFrame();
    state.BeginTouch(1, Vec2(10.0f, 10.0f));
    state.BeginFrame();
    state.MoveTouch(1, Vec2(15.0f, 12.0f));
    // Two moves in one frame add up: (5, 2) and (5, -4) give (10, -2), which is also the distance
    // from (10, 10) to (20, 8).
    state.MoveTouch(1, Vec2(20.0f, 8.0f));
    ASSERT_EQ(state.Touches().size(), 1u);
    EXPECT_EQ(state.Touches()[0].delta, Vec2(10.0f, -2.0f));
    EXPECT_EQ(state.Touches()[0].position, Vec2(20.0f, 8.0f));
    // With no further move the delta falls back to zero, while the finger stays listed.
    state.BeginFrame();
    EXPECT_EQ(state.Touches()[0].delta, Vec2(0.0f));
}

// What skips a cut-scene: a press of anything, in its frame only.
TEST(InputStateControls, AnyPressIsSeenInItsFrameOnly) {
    const std::vector<std::pair<const char*, std::function<void(host::InputState&)>>> presses = {
        {"key", [](host::InputState& s) { s.PressKey(host::KeyCode::X); }},
        {"mouse", [](host::InputState& s) { s.PressMouseButton(host::kMousePrimary); }},
        {"pad", [](host::InputState& s) { s.PressButton("joystick button 0"); }},
        {"touch", [](host::InputState& s) { s.BeginTouch(1, host::Vec2(5.0f)); }},
    };
    for (const auto& [what, press] : presses) {
        host::InputState state;
        state.BeginFrame();
        EXPECT_FALSE(state.AnyPressDown()) << what;
        press(state);
        EXPECT_TRUE(state.AnyPressDown()) << what;
        state.BeginFrame();
        EXPECT_FALSE(state.AnyPressDown()) << what << " held is no new press";
    }
}

}  // namespace
}  // namespace annelid::testing
