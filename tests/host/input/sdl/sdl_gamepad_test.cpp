#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host/core/scene.h"
#include "host/input/gamepad_controls.h"
#include "host/input/input_service.h"
#include "host/input/sdl/sdl_gamepad_input.h"
#include "host/input/sdl/sdl_gamepads.h"
#include "input/gamepad_components.h"
#include "input/gamepad_updater.h"
#include "input/keyboard_input_updater.h"
#include "support/input_rig.h"
#include "support/virtual_pad.h"

namespace annelid::testing {
namespace {

using namespace host;

namespace pad = gamepad;
using annelid::GlobalInput;
using annelid::InputAction;
using annelid::InputMode;
using annelid::testing::InputRig;

using annelid::testing::VirtualPad;

class SdlGamepadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL may have no controller support on the machine. The skip returns before started_ is
        // set, so TearDown leaves SDL alone.
        if (SDL_Init(SDL_INIT_GAMECONTROLLER) != 0)
            GTEST_SKIP() << "SDL game controllers do not start here: " << SDL_GetError();
        started_ = true;
    }
    void TearDown() override {
        // The pads go first, while SDL is still running, because SDL_Quit shuts down the subsystem
        // they belong to.
        pads.clear();
        if (started_)
            SDL_Quit();
    }

    // The returned reference stays valid when more pads are plugged in, since the vector holds
    // pointers and the pads themselves don't move. A pad that fails to plug marks the test as
    // failed but doesn't stop it.
    VirtualPad& Plug() {
        pads.push_back(std::make_unique<VirtualPad>());
        if (!pads.back()->plugged())
            ADD_FAILURE() << "no virtual pad: " << SDL_GetError();
        return *pads.back();
    }

    // What SdlGamepads hands on for one frame, given SDL's queue.
    static void Frame(SdlGamepads& gamepads, InputState& state) {
        SDL_Event event;
        // Drains the whole queue before the new frame starts. Apply has to follow BeginFrame, or
        // the edges it sets would be aged away before the test reads them.
        while (SDL_PollEvent(&event))
            gamepads.HandleEvent(event);
        state.BeginFrame();
        gamepads.Apply(state);
    }

    std::vector<std::unique_ptr<VirtualPad>> pads;

private:
    bool started_ = false;
};

TEST_F(SdlGamepadTest, APluggedPadReportsAsTheStandardGamepadAndReleasesAllWhenPulled) {
    // Created before the pad is plugged in, so the pad can only be found through its event.
    SdlGamepads gamepads;
    ASSERT_TRUE(gamepads.Started());
    InputState state;
    VirtualPad& first = Plug();
    Frame(gamepads, state);
    ASSERT_EQ(gamepads.Count(), 1) << "hot-plugged";

    first.Button(SDL_CONTROLLER_BUTTON_B, true);
    first.Axis(SDL_CONTROLLER_AXIS_LEFTY, -32767);  // SDL's up
    first.Axis(SDL_CONTROLLER_AXIS_RIGHTX, 2000);   // inside the dead zone
    first.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    Frame(gamepads, state);
    EXPECT_TRUE(state.GetButtonDown(pad::kButtonEast));
    EXPECT_FLOAT_EQ(state.GetAxisRaw(pad::kLeftStickY), 1.0f) << "up is positive";
    EXPECT_EQ(state.GetAxisRaw(pad::kRightStickX), 0.0f) << "a resting stick's drift is dropped";
    EXPECT_FLOAT_EQ(state.GetAxisRaw(pad::kRightTrigger), 1.0f);

    first.Unplug();
    // Nobody let go of the button or centred the stick; the removal alone has to produce the up
    // edge and the zero.
    Frame(gamepads, state);
    EXPECT_EQ(gamepads.Count(), 0);
    EXPECT_TRUE(state.GetButtonUp(pad::kButtonEast));
    EXPECT_EQ(state.GetAxisRaw(pad::kLeftStickY), 0.0f);
}

TEST_F(SdlGamepadTest, SeveralPadsActAsOne) {
    VirtualPad& first = Plug();
    SdlGamepads gamepads;  // the first pad is there already
    VirtualPad& second = Plug();
    InputState state;
    Frame(gamepads, state);
    // Covers both ways of finding a pad: one present at construction and one that arrives later.
    ASSERT_EQ(gamepads.Count(), 2);

    first.Button(SDL_CONTROLLER_BUTTON_A, true);
    first.Axis(SDL_CONTROLLER_AXIS_LEFTX, 16000);
    // The sticks are compared by how far they are deflected, not by signed value: -32767 beats
    // 16000 and keeps its sign, giving -1.
    second.Axis(SDL_CONTROLLER_AXIS_LEFTX, -32767);
    Frame(gamepads, state);
    EXPECT_TRUE(state.GetButton(pad::kButtonSouth));
    EXPECT_FLOAT_EQ(state.GetAxisRaw(pad::kLeftStickX), -1.0f) << "the stick deflected most";

    // A press and a release on the second pad while the first still holds the same button. The
    // merged button must show neither a gap nor an up edge.
    second.Button(SDL_CONTROLLER_BUTTON_A, true);
    Frame(gamepads, state);
    second.Button(SDL_CONTROLLER_BUTTON_A, false);
    Frame(gamepads, state);
    EXPECT_TRUE(state.GetButton(pad::kButtonSouth)) << "still held on the first pad";
    EXPECT_FALSE(state.GetButtonUp(pad::kButtonSouth));
    // With the stronger stick gone, the first pad's 16000 counts again, so the axis turns
    // positive.
    second.Unplug();
    Frame(gamepads, state);
    EXPECT_EQ(gamepads.Count(), 1);
    EXPECT_GT(state.GetAxisRaw(pad::kLeftStickX), 0.0f);
}

// The whole path: SDL's queue, the input source of the scene, the gamepad
// updater and the abstract actions a reader sees.
class GamepadPlay : public SdlGamepadTest {
protected:
    void SetUp() override {
        SdlGamepadTest::SetUp();
        // GTEST_SKIP in the base SetUp only returns from that function, so the skip has to be
        // checked for here before anything that needs SDL is built.
        if (IsSkipped())
            return;
        // GlobalInput's values are static and outlive a scene, so each test puts them back to
        // their start before setting the mode.
        GlobalInput::RestoreStartValues();
        GlobalInput::InputMode = InputMode::Normal;
        annelid::RegisterInputComponents(registry);
        annelid::RegisterGamepadComponents(registry);
        scene = std::make_unique<Scene>(&registry);
        source = std::make_unique<SdlGamepadInput>();
        // Takes the scene and the source by reference, so both have to exist first.
        service = std::make_unique<InputService>(*scene, *source);
        scene->NewObject("global input").AddComponent<GlobalInput>();
        scene->NewObject("gamepad").AddComponent<annelid::GamepadUpdater>().tag = "gamepad";
        reader = &scene->NewObject("reader").AddComponent<annelid::testing::ActionReader>();
    }
    void TearDown() override {
        // Undoes SetUp in an order that drops the service before the source and scene it was
        // given, and all of them before the base class ends SDL. After a skipped SetUp the
        // pointers are null and reset does nothing.
        service.reset();
        source.reset();
        scene.reset();
        SdlGamepadTest::TearDown();
    }

    // Steps the scene and returns only the frames the reader recorded during this call, so index 0
    // is the first of the new steps whatever ran before.
    std::vector<annelid::testing::Seen> Run(size_t frames) {
        const size_t first = reader->frames.size();
        for (size_t i = 0; i < frames; ++i)
            scene->Step(InputRig::kFrame);
        return {reader->frames.begin() + static_cast<std::ptrdiff_t>(first), reader->frames.end()};
    }

    ComponentRegistry registry;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<SdlGamepadInput> source;
    std::unique_ptr<InputService> service;
    // Points to a component added to the scene, so it must not be used once the scene is reset.
    annelid::testing::ActionReader* reader = nullptr;
};

TEST_F(GamepadPlay, AVirtualPadMovesUndoesWithRepeatSwitchesAndOpensTheMenu) {
    VirtualPad& pad = Plug();
    // Gives the scene frames in which to take the plug event from SDL's queue before any button is
    // pressed.
    Run(2);
    ASSERT_EQ(source->gamepads().Count(), 1);

    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    auto seen = Run(3);
    for (const auto& frame : seen) {
        EXPECT_EQ(frame[InputAction::Horizontal], 1.0f);
        // The same tag that SetUp gave the updater, which shows where the action came from.
        EXPECT_EQ(frame.tag, "gamepad");
    }
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, -32767);
    EXPECT_EQ(Run(1)[0][InputAction::Vertical], 1.0f) << "the stick up";
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    EXPECT_EQ(Run(1)[0][InputAction::Vertical], 0.0f);

    // Undo held for 200 frames repeats exactly as the undo key does.
    InputRig keys;
    annelid::KeyboardInputKeys bindings;
    keys.AddUpdater<annelid::KeyboardInputUpdater>("keyboard").keys = &bindings;
    GlobalInput::InputMode = InputMode::Normal;
    // Held for 200 of 202 frames, which matches the pad run below: 200 frames held and 2 after the
    // release.
    keys.script.HoldKey(KeyCode::Space, 200);
    const std::vector<size_t> schedule = InputRig::FramesWith(keys.Run(202), InputAction::Back);
    // Shows that the key really repeated; two empty schedules would also compare equal.
    ASSERT_GT(schedule.size(), 4u);
    // The mode is shared with the keyboard rig that has just run, so it is set again before the
    // pad's turn.
    GlobalInput::InputMode = InputMode::Normal;
    pad.Button(SDL_CONTROLLER_BUTTON_B, true);
    auto held = Run(200);
    pad.Button(SDL_CONTROLLER_BUTTON_B, false);
    auto after = Run(2);
    // Joined into one sequence so that the frame numbers go on at 200 and 201, as in the keyboard
    // run.
    held.insert(held.end(), after.begin(), after.end());
    EXPECT_EQ(InputRig::FramesWith(held, InputAction::Back), schedule);

    pad.Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    EXPECT_EQ(InputRig::FramesWith(Run(4), InputAction::Switch).size(), 4u) << "held: every frame";
    pad.Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false);
    EXPECT_TRUE(InputRig::FramesWith(Run(2), InputAction::Switch).empty());

    pad.Button(SDL_CONTROLLER_BUTTON_START, true);
    auto menu = Run(5);
    // Unlike the switch action, the menu fires once per press: of five held frames only frame 0
    // has it.
    EXPECT_EQ(InputRig::FramesWith(menu, InputAction::Menu), std::vector<size_t>{0});
    EXPECT_EQ(menu[0][InputAction::Menu], 1.0f);
    pad.Button(SDL_CONTROLLER_BUTTON_START, false);
    Run(1);
}

TEST_F(GamepadPlay, APadPluggedInMidGameWorksAndPullingOneOutReleasesItsButtons) {
    Run(1);
    EXPECT_EQ(source->gamepads().Count(), 0);
    VirtualPad& late = Plug();
    // The pad is taken up in this frame, before the first press is made.
    Run(1);
    late.Button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(Run(1)[0][InputAction::Select], 1.0f);

    GlobalInput::InputMode = InputMode::Alt;
    late.Button(SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_EQ(Run(1)[0][InputAction::Back], 1.0f);
    // Pulled while the undo button is still down, so no release comes from the pad itself.
    late.Unplug();
    Run(2);
    EXPECT_EQ(source->gamepads().Count(), 0);
    EXPECT_FALSE(scene->FindFirst<annelid::GamepadUpdater>()->back) << "the undo ended with the pad";
}

}  // namespace
}  // namespace annelid::testing
