#include "input/gamepad_updater.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/input/gamepad_controls.h"
#include "input/gamepad_components.h"
#include "input/keyboard_input_updater.h"
#include "support/input_rig.h"

namespace annelid::testing {
namespace {

namespace pad = host::gamepad;

class GamepadTest : public ::testing::Test {
protected:
    // Registered first, so the updater runs in the updaters' place, before every reader.
    GamepadTest()
        : gamepad((RegisterGamepadComponents(rig.registry), rig.AddUpdater<GamepadUpdater>("gamepad"))) {
        GlobalInput::InputMode = InputMode::Normal;
    }

    // Must stay declared above gamepad: members are built in this order, and gamepad's initializer
    // already uses rig. The comma expression there registers the gamepad components before the
    // updater is added.
    InputRig rig;
    GamepadUpdater& gamepad;
};

// The third case shows that the d-pad replaces the stick as a whole: a stick at y 0.4 with d-pad
// left gives (-1, 0), not (-1, 0.4).
TEST_F(GamepadTest, TheStickOrDpadMovesByTheKeyboardsRulesInEachMode) {
    struct Case {
        const char* name;
        InputMode mode;
        float x, y;
        bool dpadLeft;
        float horizontal, vertical;
    };
    // With 1/64 s frames this is -20 / 64 = -0.3125 for a full push, so the map case expects
    // -0.3125 across and -0.15625 for the half push.
    const float alt = -20.0f * static_cast<float>(InputRig::kFrame);
    const Case cases[] = {
        {"stick in a level", InputMode::Normal, 0.5f, -0.7f, false, 0.5f, -0.7f},
        {"d-pad in a level", InputMode::Normal, 0.0f, 0.0f, true, -1.0f, 0.0f},
        {"d-pad stronger than the stick", InputMode::Normal, 0.0f, 0.4f, true, -1.0f, 0.0f},
        {"stick on the map turns the camera by time", InputMode::Alt, 1.0f, 0.5f, false, alt, alt * 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalInput::InputMode = c.mode;
        auto& press = rig.script.Next();
        press.SetAxis(pad::kLeftStickX, c.x).SetAxis(pad::kLeftStickY, c.y);
        if (c.dpadLeft)
            press.PressButton(pad::kDpadLeft);
        std::vector<Seen> seen = rig.Run(3);
        for (const Seen& frame : seen) {
            EXPECT_FLOAT_EQ(frame[InputAction::Horizontal], c.horizontal);
            EXPECT_FLOAT_EQ(frame[InputAction::Vertical], c.vertical);
            EXPECT_EQ(frame.tag, "gamepad");
        }
        // The cases share one rig, so the controls must return to rest or a held d-pad would
        // override the stick of a later case.
        rig.script.Next()
            .SetAxis(pad::kLeftStickX, 0.0f)
            .SetAxis(pad::kLeftStickY, 0.0f)
            .ReleaseButton(pad::kDpadLeft);
        Seen after = rig.Run(2).back();
        EXPECT_EQ(after[InputAction::Horizontal], 0.0f);
        EXPECT_EQ(after[InputAction::Vertical], 0.0f);
    }
}

// The zoom rate is taken from the value in the frame of the press. The trigger goes from 0.6 to
// 1.0 at frame 2, yet frames 0 to 3 all give 0.6 * 10 / 64 = 0.09375, and frame 4, where it is
// released, gives 0.
TEST_F(GamepadTest, ATriggerZoomsAtTheRateOfItsPressUntilReleased) {
    const float dt = static_cast<float>(InputRig::kFrame);
    rig.Run(1);  // a trigger already held when the map came on would have to be released first
    rig.script.Next().SetAxis(pad::kRightTrigger, 0.6f);
    rig.script.At(2).SetAxis(pad::kRightTrigger, 1.0f);
    rig.script.At(4).SetAxis(pad::kRightTrigger, 0.0f);
    std::vector<Seen> seen = rig.Run(6);
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(seen[i][InputAction::Scroll], 0.6f * dt * 10.0f) << "frame " << i;
    EXPECT_EQ(seen[4][InputAction::Scroll], 0.0f);

    GlobalInput::InputMode = InputMode::Alt;
    rig.script.Next().SetAxis(pad::kLeftTrigger, 1.0f);
    EXPECT_FLOAT_EQ(rig.RunOne()[InputAction::Scroll], -1.0f * dt * 2.0f);
}

TEST_F(GamepadTest, HeldUndoRepeatsOnTheKeyboardsScheduleInALevelAndOncePerPressElsewhere) {
    // The keyboard's own schedule for the same hold, as the reference.
    InputRig keyRig;
    KeyboardInputKeys keys;
    keyRig.AddUpdater<KeyboardInputUpdater>("keyboard").keys = &keys;
    // Building keyRig restored the start values, which undid the mode set by the fixture.
    GlobalInput::InputMode = InputMode::Normal;
    keyRig.script.HoldKey(host::KeyCode::Space, 200);
    const std::vector<size_t> expected = InputRig::FramesWith(keyRig.Run(202), InputAction::Back);
    ASSERT_GT(expected.size(), 4u);

    // Both rigs work on the same static GlobalInput, so the keyboard run's leftovers are cleared
    // first. This puts the mode back to Alt too, hence the assignment after it.
    GlobalInput::RestoreStartValues();
    GlobalInput::InputMode = InputMode::Normal;
    rig.script.Next().PressButton(pad::kButtonEast);
    rig.script.At(200).ReleaseButton(pad::kButtonEast);
    EXPECT_EQ(InputRig::FramesWith(rig.Run(202), InputAction::Back), expected);

    GlobalInput::InputMode = InputMode::Alt;
    rig.script.Next().PressButton(pad::kButtonEast);
    rig.script.At(100).ReleaseButton(pad::kButtonEast);
    rig.script.At(102).PressButton(pad::kButtonEast);
    EXPECT_EQ(InputRig::FramesWith(rig.Run(110), InputAction::Back), (std::vector<size_t>{0, 102}));
}

TEST_F(GamepadTest, FaceAndMenuButtonsFireOncePerPressEvenWhenHeld) {
    struct Case {
        std::string_view button;
        InputAction action;
    };
    const Case cases[] = {
        {pad::kButtonNorth, InputAction::Restart},
        {pad::kStart, InputAction::Menu},
        {pad::kButtonSouth, InputAction::Select},
        {pad::kSelect, InputAction::Return},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button));
        rig.script.Next().PressButton(c.button);
        rig.script.At(10).ReleaseButton(c.button);
        rig.script.At(12).PressButton(c.button);
        rig.script.At(13).ReleaseButton(c.button);
        const std::vector<Seen> seen = rig.Run(16);
        EXPECT_EQ(InputRig::FramesWith(seen, c.action), (std::vector<size_t>{0, 12}));
        EXPECT_EQ(seen[0][c.action], 1.0f);
    }
}

TEST_F(GamepadTest, AHeldShoulderSwitchesInEveryFrameAndBothShouldersNotAtAll) {
    rig.script.Next().PressButton(pad::kRightShoulder);
    rig.script.At(5).ReleaseButton(pad::kRightShoulder);
    std::vector<Seen> seen = rig.Run(8);
    EXPECT_EQ(InputRig::FramesWith(seen, InputAction::Switch), (std::vector<size_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(seen[0][InputAction::Switch], 1.0f);

    rig.script.Next().PressButton(pad::kLeftShoulder);
    EXPECT_EQ(rig.RunOne()[InputAction::Switch], -1.0f);
    // The left shoulder is still down from the step above, so now both are held and the two
    // directions give no switch.
    rig.script.Next().PressButton(pad::kRightShoulder);
    EXPECT_TRUE(InputRig::FramesWith(rig.Run(3), InputAction::Switch).empty());
}

TEST_F(GamepadTest, ADisabledUpdaterWritesNothingAndComesBackWithoutStuckButtons) {
    rig.script.Next().PressButton(pad::kButtonEast);
    rig.Run(1);
    ASSERT_TRUE(gamepad.back);
    gamepad.SetEnabled(false);
    EXPECT_FALSE(gamepad.back) << "disabling the map cancels the undo";
    EXPECT_FALSE(gamepad.gamepad->enabled());
    // Both controls change while the updater is off and stay that way, which sets up the contrast
    // checked after enabling: an axis is read by its current value, a button by its press.
    rig.script.Next().PressButton(pad::kStart).SetAxis(pad::kLeftStickX, 1.0f);
    std::vector<Seen> seen = rig.Run(3);
    EXPECT_TRUE(InputRig::FramesWith(seen, InputAction::Menu).empty());
    EXPECT_TRUE(InputRig::FramesWith(seen, InputAction::Horizontal).empty());
    EXPECT_TRUE(InputRig::FramesWith(seen, InputAction::Back).empty());

    gamepad.SetEnabled(true);
    seen = rig.Run(2);
    EXPECT_EQ(InputRig::FramesWith(seen, InputAction::Horizontal).size(), 2u) << "the held stick counts";
    EXPECT_TRUE(InputRig::FramesWith(seen, InputAction::Menu).empty())
        << "a button held meanwhile is no press";
    EXPECT_TRUE(InputRig::FramesWith(seen, InputAction::Back).empty());
}

}  // namespace
}  // namespace annelid::testing
