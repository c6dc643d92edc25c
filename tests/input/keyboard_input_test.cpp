#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "input/keyboard_input_keys.h"
#include "input/keyboard_input_updater.h"
#include "support/input_rig.h"

namespace annelid::testing {
namespace {

using host::KeyCode;

TEST(KeyboardInputKeys, DefaultsInTheirStoredOrderAndCodes) {
    const std::pair<std::string_view, int32_t> expected[] = {
        {"_up", 119},   {"_down", 115},    {"_left", 97},     {"_right", 100},
        {"_undo", 32},  {"_restart", 116}, {"_select", 32},   {"_menu", 27},
        {"_return", 9}, {"_scrollP", 101}, {"_scrollN", 113}, {"_switch", 102},
    };
    KeyboardInputKeys keys = KeyboardInputKeys::GetDefault();
    ASSERT_EQ(kKeyboardInputKeyFields.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(kKeyboardInputKeyFields[i].name, expected[i].first);
        EXPECT_EQ(static_cast<int32_t>(keys.*kKeyboardInputKeyFields[i].member), expected[i].second)
            << expected[i].first;
    }
}

TEST(KeyboardInputKeys, CopyTakesAllTwelve) {
    KeyboardInputKeys edited;
    // Consecutive codes give each of the fields a value of its own, so a copy that mixed up two
    // fields would fail the comparison.
    int32_t code = static_cast<int32_t>(KeyCode::A);
    for (const KeyboardInputKeyField& field : kKeyboardInputKeyFields)
        edited.*field.member = static_cast<KeyCode>(code++);
    KeyboardInputKeys stored = KeyboardInputKeys::GetDefault();
    stored.Copy(edited);
    EXPECT_EQ(stored, edited);
}

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override { keyboard.keys = &keys; }

    // Holds `held` from the next frame on and returns the second frame, when
    // nothing is pressed any more, only held.
    Seen WhileHeld(std::vector<KeyCode> held) {
        // Next() names the same coming frame until one is run, so all the keys go down together.
        for (KeyCode k : held)
            rig.script.Next().PressKey(k);
        rig.Run(1);
        return rig.RunOne();
    }

    InputRig rig;
    KeyboardInputKeys keys = KeyboardInputKeys::GetDefault();
    KeyboardInputUpdater& keyboard = rig.AddUpdater<KeyboardInputUpdater>("keyboard");
};

// Bound keys and arrows are added without clamping to 1, so A with the left arrow gives -2. The
// value is the same in all three held frames and does not depend on frame time.
TEST(KeyboardInput, MovementInALevelIsTheSumOfBoundKeysAndArrows) {
    struct Case {
        const char* name;
        std::vector<KeyCode> held;
        float horizontal, vertical;
    };
    const Case cases[] = {
        {"right key", {KeyCode::D}, 1, 0},
        {"up arrow", {KeyCode::UpArrow}, 0, 1},
        {"left key and left arrow", {KeyCode::A, KeyCode::LeftArrow}, -2, 0},
        {"up and down cancel, left stays", {KeyCode::W, KeyCode::S, KeyCode::A}, -1, 0},
        {"diagonal", {KeyCode::D, KeyCode::DownArrow}, 1, -1},
        {"unbound key", {KeyCode::L}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputRig rig;
        KeyboardInputKeys keys;
        auto& keyboard = rig.AddUpdater<KeyboardInputUpdater>("keyboard");
        keyboard.keys = &keys;
        GlobalInput::InputMode = InputMode::Normal;
        for (KeyCode k : c.held)
            rig.script.Next().PressKey(k);
        std::vector<Seen> seen = rig.Run(3);
        for (const Seen& frame : seen) {
            EXPECT_EQ(frame[InputAction::Horizontal], c.horizontal);
            EXPECT_EQ(frame[InputAction::Vertical], c.vertical);
        }
    }
}

TEST_F(KeyboardTest, OffALevelKeysTurnTheCameraTheOtherWayByTime) {
    Seen seen = WhileHeld({KeyCode::D, KeyCode::W});
    // 20 / 64 = 0.3125 a frame; both directions come out negated in this mode, so right and up
    // read -0.3125.
    float step = 20.0f * static_cast<float>(InputRig::kFrame);
    EXPECT_FLOAT_EQ(seen[InputAction::Horizontal], -step);
    EXPECT_FLOAT_EQ(seen[InputAction::Vertical], -step);
}

TEST_F(KeyboardTest, ZoomKeysAreFiveTimesSlowerOffALevel) {
    const float frame = static_cast<float>(InputRig::kFrame);
    Seen alt = WhileHeld({KeyCode::E});
    EXPECT_FLOAT_EQ(alt[InputAction::Scroll], 2.0f * frame);
    GlobalInput::InputMode = InputMode::Normal;
    // E goes up in the frame Q goes down, so the result comes from Q alone: -10 / 64 = -0.15625,
    // against 2 / 64 = 0.03125 off a level.
    rig.script.Next().ReleaseKey(KeyCode::E).PressKey(KeyCode::Q);
    EXPECT_FLOAT_EQ(rig.RunOne()[InputAction::Scroll], -10.0f * frame);
}

TEST(KeyboardInput, PressedKeysWriteTheirButtonOnceAPress) {
    struct Case {
        const char* name;
        KeyCode key;
        std::vector<InputAction> actions;  // what the press writes, in a level
    };
    const Case cases[] = {
        {"restart key", KeyCode::T, {InputAction::Restart}},
        {"escape opens the menu", KeyCode::Escape, {InputAction::Menu}},
        {"return selects", KeyCode::Return, {InputAction::Select}},
        {"space is undo and select", KeyCode::Space, {InputAction::Back, InputAction::Select}},
        {"switch key", KeyCode::F, {InputAction::Switch}},
        {"the return binding is not read", KeyCode::Tab, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputRig rig;
        KeyboardInputKeys keys;
        rig.AddUpdater<KeyboardInputUpdater>("keyboard").keys = &keys;
        GlobalInput::InputMode = InputMode::Normal;
        rig.script.Next().PressKey(c.key);
        // The key stays down for five frames, far short of the half second after which undo
        // repeats, so each write is expected at index 0 alone.
        std::vector<Seen> seen = rig.Run(5);
        // All nine actions are compared, so a key that wrote something beyond its list would fail
        // too.
        for (int i = 0; i < 9; ++i) {
            auto action = static_cast<InputAction>(i);
            bool written = std::find(c.actions.begin(), c.actions.end(), action) != c.actions.end();
            EXPECT_EQ(InputRig::FramesWith(seen, action),
                      written ? std::vector<size_t>{0} : std::vector<size_t>{})
                << "action " << i;
        }
    }
}

TEST_F(KeyboardTest, HeldUndoRepeatsInALevelAndFiresOnceElsewhere) {
    GlobalInput::InputMode = InputMode::Normal;
    keys._select = KeyCode::Return;  // keep Space to undo alone
    rig.script.HoldKey(KeyCode::Space, 128);
    std::vector<size_t> level = InputRig::FramesWith(rig.Run(130), InputAction::Back);
    ASSERT_GE(level.size(), 4u);
    EXPECT_EQ(level[0], 0u);
    // Each wait ends in the first frame past 1/2, 1/3, 1/4 s.
    for (size_t i = 1; i < 4; ++i) {
        // The strict bound rests on exact frame times. 1/2 s is exactly 32 frames, which is not
        // yet past the wait, so the first repeat comes after 33. The next waits take 22 and 17
        // frames, which puts the undos at 0, 33, 55 and 72.
        double interval = static_cast<double>(level[i] - level[i - 1]) * InputRig::kFrame;
        double wait = 1.0 / static_cast<double>(i + 1);
        EXPECT_GT(interval, wait);
        EXPECT_LE(interval, wait + InputRig::kFrame);
    }

    GlobalInput::InputMode = InputMode::Alt;
    // A full second of hold, twice the first wait in a level, still gives one undo.
    rig.script.HoldKey(KeyCode::Space, 64);
    EXPECT_EQ(InputRig::FramesWith(rig.Run(66), InputAction::Back), (std::vector<size_t>{0}));
}

TEST_F(KeyboardTest, RebindingMovesTheActionToTheNewKey) {
    keys._undo = KeyCode::Z;
    keys._select = KeyCode::Return;
    rig.script.Next().PressKey(KeyCode::Space);
    EXPECT_EQ(rig.RunOne()[InputAction::Back], 0.0f);
    rig.script.Next().PressKey(KeyCode::Z);
    EXPECT_EQ(rig.RunOne()[InputAction::Back], 1.0f);
}

TEST_F(KeyboardTest, WithoutBindingsTheKeyboardWritesNothing) {
    keyboard.keys = nullptr;
    // The right arrow and Return act without a binding of their own, yet they too are ignored when
    // keys is null. The tag stays unset because no write takes place.
    rig.script.Next().PressKey(KeyCode::Escape).PressKey(KeyCode::RightArrow).PressKey(KeyCode::Return);
    for (const Seen& seen : rig.Run(3)) {
        for (float v : seen.values)
            EXPECT_EQ(v, 0.0f);
        EXPECT_EQ(seen.tag, std::nullopt);
    }
}

TEST_F(KeyboardTest, TheFirstKeyAfterTheMouseReportsTheChangeOfDevice) {
    GlobalInput::InputTag = "mouse";
    GlobalInput::mouse = true;
    std::vector<std::string> heard;
    GlobalInput::OnInputInteracted.Add(this,
                                       [&](const std::optional<std::string>& t) { heard.push_back(*t); });
    // D writes in each of its three held frames, but the tag changes in the first alone, so one
    // notification is heard.
    rig.script.HoldKey(KeyCode::D, 3);
    std::vector<Seen> seen = rig.Run(4);
    GlobalInput::OnInputInteracted.Remove(this);
    EXPECT_EQ(heard, (std::vector<std::string>{"keyboard"}));
    EXPECT_EQ(seen[0].tag, "keyboard");
    EXPECT_FALSE(seen[0].mouse);
}

}  // namespace
}  // namespace annelid::testing
