#include "host/input/sdl/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

namespace annelid::testing {
namespace {

using namespace host;

// KeyCode shares its numbers with SDL, so a keycode can be cast without a table in between. The
// rows cover printable keys as well as arrows, modifiers and function keys, which SDL numbers
// outside the character range.
TEST(SdlKeyCodes, MatchSdlsOwnNumbers) {
    struct Case {
        KeyCode key;
        SDL_Keycode sdl;
    };
    const Case cases[] = {
        {KeyCode::A, SDLK_a},
        {KeyCode::Z, SDLK_z},
        {KeyCode::Digit0, SDLK_0},
        {KeyCode::Digit9, SDLK_9},
        {KeyCode::Space, SDLK_SPACE},
        {KeyCode::Tab, SDLK_TAB},
        {KeyCode::Escape, SDLK_ESCAPE},
        {KeyCode::Return, SDLK_RETURN},
        {KeyCode::Backspace, SDLK_BACKSPACE},
        {KeyCode::Delete, SDLK_DELETE},
        {KeyCode::UpArrow, SDLK_UP},
        {KeyCode::DownArrow, SDLK_DOWN},
        {KeyCode::LeftArrow, SDLK_LEFT},
        {KeyCode::RightArrow, SDLK_RIGHT},
        {KeyCode::LeftShift, SDLK_LSHIFT},
        {KeyCode::RightShift, SDLK_RSHIFT},
        {KeyCode::LeftControl, SDLK_LCTRL},
        {KeyCode::RightControl, SDLK_RCTRL},
        {KeyCode::LeftAlt, SDLK_LALT},
        {KeyCode::RightAlt, SDLK_RALT},
        {KeyCode::F1, SDLK_F1},
        {KeyCode::F12, SDLK_F12},
        {KeyCode::CapsLock, SDLK_CAPSLOCK},
        {KeyCode::PageDown, SDLK_PAGEDOWN},
        {KeyCode::Home, SDLK_HOME},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<int32_t>(c.key), c.sdl) << SDL_GetKeyName(c.sdl);
}

// A hidden 640x480 window on SDL's dummy video driver; events are pushed into
// SDL's queue as a real device would put them there.
class SdlInputTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    void SetUp() override {
        // Has to come before SDL_Init, which picks the video driver.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            GTEST_SKIP() << "SDL video does not start here: " << SDL_GetError();
        window = SDL_CreateWindow("input", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
        // GoogleTest still calls TearDown after a skip, which is why that function checks the
        // window before destroying it.
        if (!window)
            GTEST_SKIP() << "no window: " << SDL_GetError();
        // Creating the window can queue events of its own. They are collected and thrown away here
        // so that a test sees what it pushed itself.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        windowId = SDL_GetWindowID(window);
    }
    void TearDown() override {
        if (window)
            SDL_DestroyWindow(window);
        SDL_Quit();
    }

    // The pressed or released state follows from the event type. A nonzero repeat marks the event
    // as auto-repeat, and mod is the modifier state that the event itself carries.
    void PushKey(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = windowId;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
    // Takes SDL's coordinates, with y growing downward from the top. Passing SDL_TOUCH_MOUSEID as
    // which marks the motion as one SDL made from a touch.
    void PushMotion(int x, int y, int dx, int dy, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = windowId;
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        SDL_PushEvent(&e);
    }
    // The event carries the pointer's position too, so a click can move the mouse without a motion
    // event.
    void PushButton(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = windowId;
        e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    // Fills both of SDL's wheel fields; the integer one loses any fraction, so 0.5 would become 0
    // there.
    void PushWheel(float y, Uint32 direction) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = windowId;
        e.wheel.preciseY = y;
        e.wheel.y = static_cast<Sint32>(y);
        e.wheel.direction = direction;
        SDL_PushEvent(&e);
    }
    // Finger positions are fractions of the window, from 0 to 1, with y growing downward.
    void PushFinger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.windowID = windowId;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    void PushWindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = windowId;
        e.window.event = what;
        SDL_PushEvent(&e);
    }

    SDL_Window* window = nullptr;
    Uint32 windowId = 0;
    // Kept over all polls of one test, as edges and deltas depend on the frame before. GoogleTest
    // builds a new fixture, and so a new state, for each test.
    InputState state;
};

TEST_F(SdlInputTest, KeysAreTrackedFromTheirEvents) {
    SdlInput input(window);
    PushKey(SDL_KEYDOWN, SDLK_w);
    input.Poll(state);
    EXPECT_TRUE(state.GetKeyDown(KeyCode::W));
    EXPECT_TRUE(state.GetKey(KeyCode::W));

    PushKey(SDL_KEYDOWN, SDLK_w, KMOD_NONE, 1);  // the keyboard's auto-repeat
    input.Poll(state);
    // A repeated key-down must not count as a new press, or holding a key would trigger its action
    // again and again.
    EXPECT_FALSE(state.GetKeyDown(KeyCode::W));
    EXPECT_TRUE(state.GetKey(KeyCode::W));

    input.Poll(state);  // no events: still held
    EXPECT_TRUE(state.GetKey(KeyCode::W));

    PushKey(SDL_KEYUP, SDLK_w);
    input.Poll(state);
    EXPECT_TRUE(state.GetKeyUp(KeyCode::W));
    EXPECT_FALSE(state.GetKey(KeyCode::W));
}

TEST_F(SdlInputTest, MouseYIsFlippedSoTheBottomRowIsZero) {
    SdlInput input(window);
    PushMotion(10, 0, 4, 5);
    input.Poll(state);
    // The flip is height - 1 - y, so the top row 0 becomes 479. Movement only changes its sign: 5
    // down becomes -5.
    EXPECT_EQ(state.MousePosition(), Vec2(10.0f, kHeight - 1.0f));
    EXPECT_EQ(state.MouseDelta(), Vec2(4.0f, -5.0f));
    EXPECT_EQ(state.ScreenSize(), Vec2(kWidth, kHeight));

    // The bottom row, 479 in SDL's terms, becomes 0. No motion event is pushed, so the new
    // position comes from the button event alone.
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 20, kHeight - 1);
    input.Poll(state);
    EXPECT_TRUE(state.GetMouseButtonDown(kMouseSecondary));
    EXPECT_EQ(state.MousePosition(), Vec2(20.0f, 0.0f));
}

TEST_F(SdlInputTest, ButtonsAreNumberedPrimarySecondaryMiddleExtra) {
    SdlInput input(window);
    // SDL counts the middle button before the right one, so the numbers can't simply be shifted by
    // one.
    const std::pair<Uint8, int> buttons[] = {
        {SDL_BUTTON_LEFT, kMousePrimary},
        {SDL_BUTTON_RIGHT, kMouseSecondary},
        {SDL_BUTTON_MIDDLE, kMouseMiddle},
        {SDL_BUTTON_X1, kMouseExtra},
    };
    for (auto [sdl, game] : buttons) {
        PushButton(SDL_MOUSEBUTTONDOWN, sdl, 0, 0);
        input.Poll(state);
        // Checks all the buttons, so a press that also set a wrong one would fail.
        for (int b = 0; b < kMouseButtonCount; ++b)
            EXPECT_EQ(state.GetMouseButtonDown(b), b == game) << "SDL button " << int(sdl);
        // Released in a poll of its own, so the up edge can be seen and the next round starts with
        // nothing held.
        PushButton(SDL_MOUSEBUTTONUP, sdl, 0, 0);
        input.Poll(state);
        EXPECT_TRUE(state.GetMouseButtonUp(game));
    }
}

TEST_F(SdlInputTest, WheelNotchesFollowTheFlippedSetting) {
    SdlInput input(window);
    PushWheel(1.0f, SDL_MOUSEWHEEL_NORMAL);
    input.Poll(state);
    EXPECT_FLOAT_EQ(state.GetAxisRaw(kMouseScrollWheelAxis), 0.1f);
    // The flipped direction reverses the sign, so 2 notches at 0.1 each read as -0.2.
    PushWheel(2.0f, SDL_MOUSEWHEEL_FLIPPED);
    input.Poll(state);
    EXPECT_FLOAT_EQ(state.GetAxisRaw(kMouseScrollWheelAxis), -0.2f);
}

TEST_F(SdlInputTest, FingersArePlacedInWindowPixelsWithYUp) {
    SdlInput input(window);
    PushFinger(SDL_FINGERDOWN, 5, 0.5f, 0.25f);
    input.Poll(state);
    ASSERT_EQ(state.Touches().size(), 1u);
    EXPECT_EQ(state.Touches()[0].id, 5);
    EXPECT_EQ(state.Touches()[0].phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(state.Touches()[0].position.x, 0.5f * (kWidth - 1));
    // SDL's 0.25 from the top is 0.75 from the bottom: 0.75 * 479 = 359.25. The scale is the size
    // minus one, so a fraction of 1 lands on the last pixel.
    EXPECT_FLOAT_EQ(state.Touches()[0].position.y, 0.75f * (kHeight - 1));

    PushFinger(SDL_FINGERMOTION, 5, 0.5f, 0.0f);
    input.Poll(state);
    EXPECT_EQ(state.Touches()[0].phase, TouchPhase::Moved);
    // Moving from 0.25 to the top edge goes from 359.25 to 479, which is 119.75 upward.
    EXPECT_FLOAT_EQ(state.Touches()[0].delta.y, 0.25f * (kHeight - 1));

    PushFinger(SDL_FINGERUP, 5, 0.5f, 0.0f);
    input.Poll(state);
    // The lifted finger stays in the list for the frame in which it ends.
    EXPECT_EQ(state.Touches()[0].phase, TouchPhase::Ended);
}

TEST_F(SdlInputTest, MouseEventsMadeFromTouchesAreDroppedWhenEmulationIsOff) {
    SdlInput input(window);
    input.SetTouchMouseEmulation(false);
    PushMotion(100, 100, 3, 3, SDL_TOUCH_MOUSEID);
    // PushButton doesn't mark its event as made from a touch, so it passes the filter that drops
    // the motion above.
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100);
    input.Poll(state);
    EXPECT_EQ(state.MouseDelta(), Vec2(0.0f));
    EXPECT_TRUE(state.GetMouseButtonDown(kMousePrimary));  // a real mouse still counts
}

TEST_F(SdlInputTest, LosingFocusReleasesHeldKeys) {
    SdlInput input(window);
    PushKey(SDL_KEYDOWN, SDLK_d);
    input.Poll(state);
    // No key-up is pushed: a key let go while another window has the focus may never be reported
    // here, so the loss of focus itself has to release it.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    input.Poll(state);
    EXPECT_FALSE(state.GetKey(KeyCode::D));
    EXPECT_TRUE(state.GetKeyUp(KeyCode::D));
}

TEST_F(SdlInputTest, GuiEventsCarryModifiersAndTextCodePoints) {
    SdlInput input(window);
    PushKey(SDL_KEYDOWN, SDLK_LSHIFT, KMOD_LSHIFT);
    // The event still carries the shift flag, and the GUI event takes its modifier from there
    // although the key going up is shift itself.
    PushKey(SDL_KEYUP, SDLK_LSHIFT, KMOD_LSHIFT);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // Three bytes but two characters: C3 A9 is the UTF-8 form of U+00E9. With the two key events
    // that makes four GUI events, one for each code point.
    std::strcpy(text.text.text, "a\xC3\xA9");  // "aé"
    SDL_PushEvent(&text);
    input.Poll(state);
    std::vector<GuiEvent> events = input.TakeGuiEvents();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[1].kind, GuiEvent::Kind::KeyUp);
    EXPECT_EQ(events[1].keyCode, static_cast<int32_t>(KeyCode::LeftShift));
    EXPECT_TRUE(events[1].shift);
    EXPECT_EQ(events[2].character, U'a');
    EXPECT_EQ(events[3].character, U'\u00e9');
}

TEST_F(SdlInputTest, OtherEventsGoToThePlatform) {
    int others = 0;
    SdlInput input(window);
    // Counts just the quit event, so other events that SDL may queue on its own don't disturb the
    // total.
    input.onOtherEvent = [&](const SDL_Event& e) { others += e.type == SDL_QUIT; };
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    PushKey(SDL_KEYDOWN, SDLK_a);
    // One poll both passes the quit event on and applies the key pushed after it.
    input.Poll(state);
    EXPECT_EQ(others, 1);
    EXPECT_TRUE(state.GetKeyDown(KeyCode::A));
}

TEST_F(SdlInputTest, AnExternalPumpHandsEventsIn) {
    SdlInput input(window, SdlInput::Pump::External);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_t;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The result tells the caller whether the event was taken as input; false leaves the quit
    // event for the caller to deal with.
    EXPECT_TRUE(input.HandleEvent(key));
    EXPECT_FALSE(input.HandleEvent(quit));
    PushKey(SDL_KEYDOWN, SDLK_q);  // left in SDL's queue: this source does not drain it
    // The event handed in before this call shows up as a press in the frame that the poll starts.
    input.Poll(state);
    EXPECT_TRUE(state.GetKeyDown(KeyCode::T));
    EXPECT_FALSE(state.GetKey(KeyCode::Q));
}

}  // namespace
}  // namespace annelid::testing
