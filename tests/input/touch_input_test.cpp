#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "input/touch_input_updater.h"
#include "support/input_rig.h"

namespace annelid::testing {
namespace {

using host::Vec2;

constexpr Vec2 kStart{400.0f, 300.0f};
constexpr float kScreenHeight = 720.0f;  // the scripted screen is 1280x720

struct TouchRig : InputRig {
    // The name given here is the tag that the last test expects to find on a write.
    TouchInputUpdater& touch = AddUpdater<TouchInputUpdater>("touch");
};

std::vector<size_t> Range(size_t first, size_t last) {
    std::vector<size_t> out(last - first + 1);
    std::iota(out.begin(), out.end(), first);
    return out;
}

TEST(TouchInput, ATapIsASelectUntilTheDragTimesOut) {
    struct Case {
        size_t liftFrame;
        bool select;
    };
    // 0.05 s to become a drag, then 0.5 s of drag still count as a tap.
    const Case cases[] = {{2, true}, {10, true}, {30, true}, {40, false}, {64, false}};
    for (InputMode mode : {InputMode::Normal, InputMode::Alt}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "lifted in frame " << c.liftFrame << ", mode " << int(mode));
            TouchRig rig;
            GlobalInput::InputMode = mode;
            rig.script.Next().BeginTouch(1, kStart);
            rig.script.At(c.liftFrame).EndTouch(1, kStart);
            std::vector<Seen> seen = rig.Run(c.liftFrame + 2);
            EXPECT_EQ(InputRig::FramesWith(seen, InputAction::Select),
                      c.select ? std::vector<size_t>{c.liftFrame} : std::vector<size_t>{});
        }
    }
}

TEST(TouchInput, ATapInsideOneFrameIsStillATap) {
    TouchRig rig;
    rig.script.Next().BeginTouch(1, kStart).EndTouch(1, kStart);
    // Both events belong to frame 0, but the select is expected once, in frame 1, so a quick tap
    // is not lost between two frames.
    EXPECT_EQ(InputRig::FramesWith(rig.Run(3), InputAction::Select), (std::vector<size_t>{1}));
}

TEST(TouchInput, ALevelDragStepsEveryFrameOnceADragAndOnceMoreOnLift) {
    TouchRig rig;
    GlobalInput::InputMode = InputMode::Normal;
    rig.script.Next().BeginTouch(1, kStart);
    rig.script.At(1).MoveTouch(1, kStart + Vec2(0.0f, -100.0f));
    // The lift repeats the moved position, so the final step in frame 20 still has the same drag
    // to go by.
    rig.script.At(20).EndTouch(1, kStart + Vec2(0.0f, -100.0f));
    std::vector<Seen> seen = rig.Run(22);
    // Frame 4 is the first more than 0.05 s after the touch.
    EXPECT_EQ(InputRig::FramesWith(seen, InputAction::Vertical), Range(4, 20));
    for (size_t f : Range(4, 20))
        EXPECT_EQ(seen[f][InputAction::Vertical], -1.0f);
    EXPECT_TRUE(InputRig::FramesWith(seen, InputAction::Horizontal).empty());
    EXPECT_TRUE(InputRig::FramesWith(seen, InputAction::Select).empty());
}

TEST(TouchInput, OffALevelADragMovesByItsMotionInScreenHeights) {
    TouchRig rig;
    rig.script.Next().BeginTouch(1, kStart);
    rig.script.At(10).MoveTouch(1, kStart + Vec2(36.0f, -72.0f));
    std::vector<Seen> seen = rig.Run(12);
    EXPECT_EQ(InputRig::FramesWith(seen, InputAction::Horizontal), (std::vector<size_t>{10}));
    // Both axes are divided by the height, so equal motion in pixels gives equal values: 36 / 720
    // * 100 is 5, and -72 / 720 * 100 is -10.
    EXPECT_FLOAT_EQ(seen[10][InputAction::Horizontal], 36.0f / kScreenHeight * 100.0f);
    EXPECT_FLOAT_EQ(seen[10][InputAction::Vertical], -72.0f / kScreenHeight * 100.0f);
}

TEST(TouchInput, APinchZoomsByTheChangeOfFingerDistance) {
    struct Case {
        const char* name;
        float moveSecond;  // pixels along x in the second frame
        float scroll;
    };
    const Case cases[] = {
        {"apart by a tenth of the screen height", 72.0f, 0.4f},
        {"closer by a twentieth", -36.0f, -0.2f},
        {"still", 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TouchRig rig;
        rig.script.Next().BeginTouch(1, Vec2(500.0f, 360.0f)).BeginTouch(2, Vec2(700.0f, 360.0f));
        // Only the second finger moves, so the distance goes from 200 to 272 pixels in the first
        // case. That change is 0.1 of the screen height and scrolls by 0.4; 36 pixels closer is
        // -0.05 and scrolls by -0.2.
        rig.script.At(1).MoveTouch(2, Vec2(700.0f + c.moveSecond, 360.0f));
        std::vector<Seen> seen = rig.Run(2);
        EXPECT_EQ(seen[0][InputAction::Scroll], 0.0f) << "the first frame of a pinch only starts it";
        EXPECT_NEAR(seen[1][InputAction::Scroll], c.scroll, 1e-5f);
        // Holds for the still case too: two fingers are a pinch even when they do not change the
        // zoom.
        EXPECT_EQ(rig.touch.state, TouchState::Pitch);
    }
}

TEST(TouchInput, LiftingOneFingerOfAPinchCarriesOnAsADrag) {
    TouchRig rig;
    rig.script.Next().BeginTouch(1, Vec2(500.0f, 360.0f)).BeginTouch(2, Vec2(700.0f, 360.0f));
    rig.script.At(2).EndTouch(2, Vec2(700.0f, 360.0f));
    // Frame 3 is the first after the lift with only one finger left, and it has to run for the
    // state to settle.
    rig.Run(4);
    EXPECT_EQ(rig.touch.state, TouchState::Dragging);
}

TEST(TouchInput, ACancelledDragWritesNothingAndIsNoTap) {
    TouchRig rig;
    GlobalInput::InputMode = InputMode::Normal;
    rig.script.Next().BeginTouch(1, kStart);
    rig.script.At(1).MoveTouch(1, kStart + Vec2(100.0f, 0.0f));
    rig.script.At(8).CancelTouch(1);
    std::vector<Seen> seen = rig.Run(12);
    // Steps stop in the frame before the cancel. A lift in frame 8 would have written one more
    // step there, as the level drag test shows for frame 20.
    EXPECT_EQ(InputRig::FramesWith(seen, InputAction::Horizontal), Range(4, 7));
    EXPECT_TRUE(InputRig::FramesWith(seen, InputAction::Select).empty());
    EXPECT_EQ(rig.touch.state, TouchState::Dragging) << "a cancel leaves the state as it was";
}

TEST(TouchInput, ThreeFingersDoNothing) {
    TouchRig rig;
    rig.script.Next()
        .BeginTouch(1, kStart)
        .BeginTouch(2, kStart + Vec2(50.0f))
        .BeginTouch(3, kStart + Vec2(90.0f));
    rig.script.At(1).MoveTouch(3, kStart + Vec2(300.0f));
    // All three fingers leave in the same frame, so no frame is left with one or two of them that
    // could be read as a tap, a drag or a pinch.
    rig.script.At(2).EndTouch(1, kStart).EndTouch(2, kStart).EndTouch(3, kStart);
    for (const Seen& seen : rig.Run(4)) {
        for (float v : seen.values)
            EXPECT_EQ(v, 0.0f);
    }
}

TEST(TouchInput, ATouchWriteMarksThePointerAsTheDeviceInUse) {
    TouchRig rig;
    rig.script.Next().BeginTouch(1, kStart).EndTouch(1, kStart);
    // Index 1 is the frame in which a tap made within a single frame gives its select.
    Seen seen = rig.Run(2)[1];
    EXPECT_EQ(seen[InputAction::Select], 1.0f);
    EXPECT_TRUE(seen.mouse);
    EXPECT_EQ(seen.tag, "touch");
}

}  // namespace
}  // namespace annelid::testing
