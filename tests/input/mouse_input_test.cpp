#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "input/mouse_input_updater.h"
#include "support/input_rig.h"

namespace annelid::testing {
namespace {

using host::Vec2;

// Both ends are included, so Range(17, 40) has 24 entries. `last` must not be more than one below
// `first`, because the unsigned size would wrap around.
std::vector<size_t> Range(size_t first, size_t last) {
    std::vector<size_t> out(last - first + 1);
    std::iota(out.begin(), out.end(), first);
    return out;
}

// Rounds to the nearest frame instead of cutting off: 0.7 s is 44.8 frames and becomes 45, 0.2 s
// is 12.8 and becomes 13.
size_t Frames(double seconds) {
    return static_cast<size_t>(std::lround(seconds / InputRig::kFrame));
}

constexpr Vec2 kPress{400.0f, 300.0f};

// A scene with a mouse updater and the pointer resting at kPress.
struct MouseRig : InputRig {
    // The updater below is a member with an initializer, so it already exists when this body runs.
    // The move belongs to frame 0, which means the pointer is at kPress in the same frame in which
    // a press begins.
    MouseRig() { script.Next().MoveMouseTo(kPress); }

    // `button` down in frame 0, the pointer moved to kPress + `drag` in frame 1,
    // released in frame `releaseFrame`; what the reader saw up to two frames after.
    std::vector<Seen> Press(size_t releaseFrame, Vec2 drag = Vec2(0.0f), int button = host::kMousePrimary) {
        script.HoldMouseButton(button, releaseFrame);
        // A zero drag scripts no move at all, so a still press has no pointer motion after frame
        // 0.
        if (drag != Vec2(0.0f))
            script.At(1).MoveMouseTo(kPress + drag);
        // Three more than the release frame's number makes frames 0 to releaseFrame + 2, so
        // seen[releaseFrame] exists and an action arriving late would still be caught.
        return Run(releaseFrame + 3);
    }

    MouseInputUpdater& mouse = AddUpdater<MouseInputUpdater>("mouse");
};

TEST(MouseInput, AStillPressIsAClickUntilItsDragHasTimedOut) {
    struct Case {
        double heldSeconds;
        bool select;
    };
    // 0.25 s to become a drag, then 0.5 s of drag still count as a click.
    const Case cases[] = {{0.2, true}, {0.6, true}, {0.7, true}, {0.8, false}, {1.0, false}};
    for (InputMode mode : {InputMode::Normal, InputMode::Alt}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "held " << c.heldSeconds << " s, mode " << int(mode));
            MouseRig rig;
            GlobalInput::InputMode = mode;
            size_t release = Frames(c.heldSeconds);
            std::vector<Seen> seen = rig.Press(release);
            // Comparing the whole list also proves that the click lasts one frame and comes on the
            // release, not on the press.
            EXPECT_EQ(InputRig::FramesWith(seen, InputAction::Select),
                      c.select ? std::vector<size_t>{release} : std::vector<size_t>{});
            EXPECT_TRUE(InputRig::FramesWith(seen, InputAction::Horizontal).empty());
        }
    }
}

// The drag of (100, -30) is longer along x, so it gives a full horizontal step of 1 and no
// vertical part, whatever its exact length. The release in frame 40 still writes a step, which is
// why the expected range includes it.
TEST(MouseInput, ALevelDragStepsEveryFrameOnceOlderThanAQuarterSecondAndOnceMoreOnRelease) {
    MouseRig rig;
    GlobalInput::InputMode = InputMode::Normal;
    const size_t release = 40;
    std::vector<Seen> seen = rig.Press(release, Vec2(100.0f, -30.0f));
    // Frame 16 is exactly 0.25 s after the press; the first step comes once the press is older.
    EXPECT_EQ(InputRig::FramesWith(seen, InputAction::Horizontal), Range(17, release));
    for (size_t f : Range(17, release)) {
        EXPECT_EQ(seen[f][InputAction::Horizontal], 1.0f);
        EXPECT_EQ(seen[f][InputAction::Vertical], 0.0f);
    }
    EXPECT_TRUE(InputRig::FramesWith(seen, InputAction::Select).empty());
}

// A drag has to be longer than the threshold to step, yet a pointer moved this far no longer
// counts as still. The releases at 20 and 64 frames, about 0.31 s and 1 s, fall on both sides of
// the click limit, so the missing click in the first case is due to the distance and not to the
// time. The test leaves dragThreshold alone, so the 70 pixels go with its default.
TEST(MouseInput, ADragOfExactlyTheThresholdIsNeitherAStepNorAClick) {
    for (size_t release : {size_t{20}, size_t{64}}) {
        SCOPED_TRACE(release);
        MouseRig rig;
        GlobalInput::InputMode = InputMode::Normal;
        std::vector<Seen> seen = rig.Press(release, Vec2(70.0f, 0.0f));
        EXPECT_TRUE(InputRig::FramesWith(seen, InputAction::Horizontal).empty());
        EXPECT_TRUE(InputRig::FramesWith(seen, InputAction::Select).empty());
    }
}

TEST(MouseInput, AStepFollowsTheLongerSideOfTheDrag) {
    struct Case {
        Vec2 drag;
        float horizontal, vertical;
    };
    // The last row covers two rules. Its sides of 60 are each below the 70 pixel threshold but its
    // length is about 84.9, so the length is what counts; and with equal sides the vertical step
    // wins.
    const Case cases[] = {
        {{-100.0f, 30.0f}, -1, 0},
        {{20.0f, 90.0f}, 0, 1},
        {{0.0f, -80.0f}, 0, -1},
        {{60.0f, 60.0f}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.drag.x << ", " << c.drag.y);
        MouseRig rig;
        GlobalInput::InputMode = InputMode::Normal;
        // Frame 30 is the release, well after steps begin in frame 17, so this reads the final
        // step. The element is copied out before the temporary vector is gone.
        Seen last = rig.Press(30, c.drag)[30];
        EXPECT_EQ(last[InputAction::Horizontal], c.horizontal);
        EXPECT_EQ(last[InputAction::Vertical], c.vertical);
    }
}

// One press gives two actions here: Back at once in frame 0, then Select in frame 3 because the
// release comes after only about 0.05 s.
TEST(MouseInput, OffALevelTheSecondaryButtonIsBackOnPressAndSelectOnAShortRelease) {
    MouseRig rig;
    std::vector<Seen> seen = rig.Press(3, Vec2(0.0f), host::kMouseSecondary);
    EXPECT_EQ(InputRig::FramesWith(seen, InputAction::Back), (std::vector<size_t>{0}));
    EXPECT_EQ(InputRig::FramesWith(seen, InputAction::Select), (std::vector<size_t>{3}));
}

TEST(MouseInput, OffALevelADragMovesByThePointersMotion) {
    MouseRig rig;
    rig.mouse.sensitivity = 0.5f;
    rig.script.HoldMouseButton(host::kMousePrimary, 40);
    // Frame 30 is about 0.47 s after the press, so the press is already a drag when the pointer
    // moves. The motion (10, -4) times the sensitivity of 0.5 gives (5, -2).
    rig.script.At(30).MoveMouseTo(kPress + Vec2(10.0f, -4.0f));
    std::vector<Seen> seen = rig.Run(40);
    // The pointer stays away from kPress after frame 30, yet later frames write nothing: the value
    // is the motion since the previous frame, not the distance from the press.
    EXPECT_EQ(InputRig::FramesWith(seen, InputAction::Horizontal), (std::vector<size_t>{30}));
    EXPECT_FLOAT_EQ(seen[30][InputAction::Horizontal], 5.0f);
    EXPECT_FLOAT_EQ(seen[30][InputAction::Vertical], -2.0f);
}

TEST(MouseInput, HeldSecondaryButtonRepeatsUndoInALevel) {
    MouseRig rig;
    GlobalInput::InputMode = InputMode::Normal;
    std::vector<Seen> seen = rig.Press(40, Vec2(0.0f), host::kMouseSecondary);
    std::vector<size_t> backs = InputRig::FramesWith(seen, InputAction::Back);
    // Fatal, because the lines below index both entries. The button is held for 40 frames, or
    // 0.625 s, which leaves room for one repeat after the 0.5 s wait but not for a second.
    ASSERT_EQ(backs.size(), 2u);
    EXPECT_EQ(backs[0], 0u);
    EXPECT_GT(static_cast<double>(backs[1]) * InputRig::kFrame, 0.5);
    EXPECT_TRUE(InputRig::FramesWith(seen, InputAction::Select).empty())
        << "secondary is no click in a level";
}

TEST(MouseInput, OtherButtonsAndTheWheel) {
    struct Case {
        const char* name;
        std::function<void(host::ScriptedInput::Frame&)> act;
        InputAction action;
        float value;
    };
    const Case cases[] = {
        {"middle restarts", [](auto& f) { f.PressMouseButton(host::kMouseMiddle); }, InputAction::Restart,
         1.0f},
        {"extra switches", [](auto& f) { f.PressMouseButton(host::kMouseExtra); }, InputAction::Switch, 1.0f},
        {"a wheel notch zooms", [](auto& f) { f.ScrollWheel(1.0f); }, InputAction::Scroll, 0.3f},
        {"the wheel towards the player", [](auto& f) { f.ScrollWheel(-2.0f); }, InputAction::Scroll, -0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MouseRig rig;
        // Next is the frame about to run, here still frame 0, so the action joins the pointer move
        // that the rig has already scripted there.
        c.act(rig.script.Next());
        std::vector<Seen> seen = rig.Run(3);
        EXPECT_EQ(InputRig::FramesWith(seen, c.action), (std::vector<size_t>{0}));
        EXPECT_FLOAT_EQ(seen[0][c.action], c.value);
    }
}

TEST(MouseInput, MovingThePointerMakesItTheDeviceInUseWithoutWriting) {
    MouseRig rig;
    // Plays the rig's own move to kPress first, so the one pixel moved below is the only motion in
    // the frame under test. The flag is cleared afterwards, since that first move could have set
    // it.
    rig.Run(1);
    GlobalInput::mouse = false;
    rig.script.Next().MoveMouseTo(kPress + Vec2(1.0f, 0.0f));
    Seen seen = rig.RunOne();
    EXPECT_TRUE(seen.mouse);
    // No tag means that no updater wrote an action: motion alone changes the device in use, and
    // only the button press below leaves the mouse's tag.
    EXPECT_EQ(seen.tag, std::nullopt);

    rig.script.Next().PressMouseButton(host::kMouseMiddle);
    seen = rig.RunOne();
    EXPECT_TRUE(seen.mouse) << "a write by the mouse leaves the pointer flag set";
    EXPECT_EQ(seen.tag, "mouse");
}

TEST(MouseInput, CreationSwitchesOffMouseEventsFromTouches) {
    MouseRig rig;
    // No frame has run, so adding the updater must be enough to switch the emulation off.
    EXPECT_FALSE(rig.script.TouchMouseEmulation());
}

}  // namespace
}  // namespace annelid::testing
