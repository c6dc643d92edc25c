#include "host/input/scripted_input.h"

#include <gtest/gtest.h>

namespace annelid::testing {
namespace {

using namespace host;

TEST(ScriptedInput, EachPollAppliesItsOwnFrame) {
    ScriptedInput input;
    input.At(2).PressKey(KeyCode::R);
    // Held for frames 0 and 1, so the release comes in frame 2, the same poll that presses R.
    input.HoldKey(KeyCode::W, 2);
    InputState state;

    input.Poll(state);
    EXPECT_TRUE(state.GetKeyDown(KeyCode::W));
    EXPECT_FALSE(state.GetKey(KeyCode::R));
    input.Poll(state);
    EXPECT_TRUE(state.GetKey(KeyCode::W));
    EXPECT_FALSE(state.GetKeyDown(KeyCode::W));
    input.Poll(state);
    EXPECT_TRUE(state.GetKeyUp(KeyCode::W));
    EXPECT_TRUE(state.GetKeyDown(KeyCode::R));
    EXPECT_EQ(input.PendingFrames(), 0u);
    input.Poll(state);  // past the script: nothing changes, held keys stay held
    EXPECT_TRUE(state.GetKey(KeyCode::R));
}

TEST(ScriptedInput, MouseMotionIsMeasuredFromThePreviousPosition) {
    ScriptedInput input(Vec2(800.0f, 600.0f));
    input.At(0).MoveMouseTo(Vec2(100.0f, 100.0f));
    input.At(1).MoveMouseTo(Vec2(130.0f, 90.0f));
    InputState state;
    input.Poll(state);
    input.Poll(state);
    // The second poll reports only its own step: 130 - 100 = 30 and 90 - 100 = -10.
    EXPECT_EQ(state.MouseDelta(), Vec2(30.0f, -10.0f));
    EXPECT_EQ(state.ScreenSize(), Vec2(800.0f, 600.0f));
}

TEST(ScriptedInput, KeysAndButtonsProduceGuiEventsWithModifiers) {
    ScriptedInput input;
    input.Next().PressKey(KeyCode::LeftShift).PressKey(KeyCode::A).PressMouseButton(kMousePrimary);
    input.At(1).ReleaseKey(KeyCode::A);
    InputState state;
    input.Poll(state);
    std::vector<GuiEvent> events = input.TakeGuiEvents();
    // One event per press, in script order, with the shift key's own press at index 0.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].kind, GuiEvent::Kind::KeyDown);
    EXPECT_EQ(events[1].keyCode, 'a');
    EXPECT_TRUE(events[1].shift);
    EXPECT_EQ(events[2].kind, GuiEvent::Kind::MouseDown);
    EXPECT_EQ(events[2].mouseButton, kMousePrimary);
    // Taking the events empties the queue.
    EXPECT_TRUE(input.TakeGuiEvents().empty());

    input.Poll(state);
    events = input.TakeGuiEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, GuiEvent::Kind::KeyUp);
    // Shift was never released in the script, so it still marks events of the later frame.
    EXPECT_TRUE(events[0].shift);
}

}  // namespace
}  // namespace annelid::testing
