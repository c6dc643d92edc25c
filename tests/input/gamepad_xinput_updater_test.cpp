#include "input/gamepad_xinput_updater.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/input/gamepad_controls.h"
#include "input/gamepad_axes.h"
#include "input/gamepad_components.h"
#include "support/input_rig.h"

namespace annelid::testing {
namespace {

namespace pad = host::gamepad;

class XInputTest : public ::testing::Test {
protected:
    // Registered first, so the updater runs in the updaters' place, before every reader.
    XInputTest()
        : xinput((RegisterGamepadComponents(rig.registry), rig.AddUpdater<XInputUpdater>("xinput"))) {
        GlobalInput::InputMode = InputMode::Normal;
    }

    InputRig rig;
    XInputUpdater& xinput;
};

TEST_F(XInputTest, TappingAShoulderSwitchesOnceAndBothAtOnceDoNothing) {
    rig.script.Next().PressButton(pad::kRightShoulder);
    rig.script.At(6).ReleaseButton(pad::kRightShoulder);
    std::vector<Seen> seen = rig.Run(8);
    EXPECT_EQ(InputRig::FramesWith(seen, InputAction::Switch), std::vector<size_t>{0})
        << "a hold switches once";
    EXPECT_EQ(seen[0][InputAction::Switch], 1.0f);

    rig.script.Next().PressButton(pad::kLeftShoulder);
    EXPECT_EQ(rig.RunOne()[InputAction::Switch], -1.0f);
    rig.script.Next().PressButton(pad::kLeftShoulder).PressButton(pad::kRightShoulder);
    rig.Run(1);
    // Left is still down from the step before last, so both are let go first; only then is the
    // next press of the two new for both in one frame.
    rig.script.Next().ReleaseButton(pad::kLeftShoulder).ReleaseButton(pad::kRightShoulder);
    rig.Run(1);
    rig.script.Next().PressButton(pad::kLeftShoulder).PressButton(pad::kRightShoulder);
    EXPECT_EQ(rig.RunOne()[InputAction::Switch], 0.0f) << "pressed in the same frame";
}

TEST_F(XInputTest, TheStickMovesSmoothedTheDpadRawAndBothPointUpTheSameWay) {
    rig.script.Next().SetAxis(pad::kLeftStickY, 1.0f);  // pushed up
    std::vector<Seen> seen = rig.Run(16);
    EXPECT_GT(seen[0][InputAction::Vertical], 0.0f);
    EXPECT_LT(seen[0][InputAction::Vertical], 1.0f) << "smoothed at first";
    EXPECT_FLOAT_EQ(seen.back()[InputAction::Vertical], 1.0f);
    // The value ramps up over several frames, but dropping to rest skips the ramp, so one frame is
    // enough here.
    rig.script.Next().SetAxis(pad::kLeftStickY, 0.0f);
    EXPECT_EQ(rig.RunOne()[InputAction::Vertical], 0.0f) << "a released stick stops at once";

    rig.script.Next().PressButton(pad::kDpadUp);
    Seen dpad = rig.RunOne();
    EXPECT_EQ(dpad[InputAction::Vertical], 1.0f) << "the d-pad is read raw when the stick rests";
    EXPECT_EQ(dpad[InputAction::Horizontal], 0.0f);

    GlobalInput::InputMode = InputMode::Alt;
    const float alt = -20.0f * static_cast<float>(InputRig::kFrame);
    // The d-pad is still held, so its raw 1 is scaled by -20 / 64 and gives -0.3125.
    EXPECT_FLOAT_EQ(rig.RunOne()[InputAction::Vertical], alt);
}

TEST_F(XInputTest, TriggersZoomButtonsFireOncePerPressAndUndoNeverRepeats) {
    const float dt = static_cast<float>(InputRig::kFrame);
    rig.script.Next().SetAxis(pad::kRightTrigger, 0.5f).SetAxis(pad::kLeftTrigger, 0.25f);
    // The triggers work against each other: 0.5 - 0.25 = 0.25, times 10 / 64 gives 0.0390625.
    EXPECT_FLOAT_EQ(rig.RunOne()[InputAction::Scroll], 0.25f * 10.0f * dt);
    rig.script.Next().SetAxis(pad::kRightTrigger, 0.0f).SetAxis(pad::kLeftTrigger, 0.0f);
    rig.Run(1);

    struct Case {
        std::string_view button;
        InputAction action;
    };
    const Case cases[] = {
        {pad::kButtonEast, InputAction::Back},    {pad::kButtonNorth, InputAction::Restart},
        {pad::kButtonSouth, InputAction::Select}, {pad::kStart, InputAction::Menu},
        {pad::kSelect, InputAction::Return},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button));
        rig.script.Next().PressButton(c.button);
        // Nearly two seconds of hold, long enough for a repeating undo to show up beyond index 0.
        // The release falls inside the run of 122 frames, so the next case starts with the button
        // up.
        rig.script.At(120).ReleaseButton(c.button);
        EXPECT_EQ(InputRig::FramesWith(rig.Run(122), c.action), std::vector<size_t>{0});
    }
}

TEST(GamepadAxes, NamesReadTheirControlsAndUnknownNamesReadNothing) {
    host::InputState state;
    state.BeginFrame();
    state.SetAxis(pad::kLeftStickX, 0.5f);
    state.SetAxis(pad::kLeftStickY, 0.25f);
    state.SetAxis(pad::kRightTrigger, 0.75f);
    state.PressButton(pad::kDpadLeft);
    state.PressButton(pad::kLeftShoulder);
    GamepadAxes axes;
    axes.Update(state, 1.0f);
    EXPECT_EQ(axes.GetAxisRaw("XI_Horizontal"), 0.5f);
    EXPECT_EQ(axes.GetAxisRaw("XI_Vertical"), -0.25f) << "the primary vertical grows downwards";
    EXPECT_EQ(axes.GetAxis("XI_Horizontal"), 0.5f) << "a long frame reaches the stick";
    EXPECT_EQ(axes.GetAxisRaw("XI_Horizontal2"), -1.0f);
    EXPECT_EQ(axes.GetAxisRaw("XI_Vertical2"), 0.0f);
    EXPECT_EQ(axes.GetAxisRaw("XI_Trigger"), 0.75f);
    EXPECT_TRUE(axes.GetButtonDown("XI_LT"));
    EXPECT_TRUE(axes.GetButton("XI_LT"));
    // The right trigger stands at 0.75 here, so this also shows that XI_RT does not read the
    // trigger.
    EXPECT_FALSE(axes.GetButton("XI_RT"));
    EXPECT_EQ(axes.GetAxis("XI_Nothing"), 0.0f);
    EXPECT_FALSE(axes.GetButtonDown("XI_Nothing"));
}

}  // namespace
}  // namespace annelid::testing
