#include "input/click_helper.h"

#include <gtest/gtest.h>

#include <vector>

namespace annelid::testing {
namespace {

// A power of two is exact in binary floating point, so frame times add up without rounding.
constexpr float kFrame = 1.0f / 64.0f;

// Holds the control for `frames` frames from the press; the frames that undo.
std::vector<int> HeldUndoFrames(ClickHelper& helper, int frames) {
    std::vector<int> fired;
    helper.Initialize();
    for (int f = 0; f < frames; ++f) {
        helper.Update(kFrame);
        if (helper.MustClick()) {
            fired.push_back(f);
            helper.Loop();
        }
    }
    return fired;
}

TEST(ClickHelper, RepeatsFasterWhileHeldUpToEightPerSecond) {
    ClickHelper helper;
    std::vector<int> fired = HeldUndoFrames(helper, 4 * 64);
    ASSERT_GE(fired.size(), 10u);
    EXPECT_EQ(fired[0], 0) << "the first undo comes with the press";
    // After the n-th undo the next waits 1/(n+1) s, to the frame that crosses it, capped at 1/8 s.
    for (size_t i = 1; i < fired.size(); ++i) {
        // The first wait is 1/2 s, the second 1/3 s, and from the seventh on it stays at 1/8 s.
        float rate = std::min(static_cast<float>(i) + 1.0f, 8.0f);
        float interval = static_cast<float>(fired[i] - fired[i - 1]) * kFrame;
        EXPECT_GT(interval, 1.0f / rate) << "repeat " << i;
        EXPECT_LE(interval, 1.0f / rate + kFrame) << "repeat " << i;
    }
    EXPECT_EQ(helper.undoCurrentRate, 8.0f);
}

TEST(ClickHelper, ReleaseStopsTheRepeatAndAPressStartsOver) {
    ClickHelper helper;
    HeldUndoFrames(helper, 64);
    helper.End();
    EXPECT_FALSE(helper.Enabled());
    for (int f = 0; f < 128; ++f) {
        helper.Update(kFrame);
        EXPECT_FALSE(helper.MustClick());
    }
    std::vector<int> again = HeldUndoFrames(helper, 40);
    // Frame 32 is exactly 0.5 s and does not count as past it, so 33 fires. The next would need 22
    // more frames, beyond the 40 held.
    EXPECT_EQ(again, (std::vector<int>{0, 33})) << "back to the first frame past half a second";
}

TEST(ClickHelper, NeverFiresWithoutAPress) {
    ClickHelper helper;
    for (int f = 0; f < 128; ++f) {
        helper.Update(kFrame);
        EXPECT_FALSE(helper.MustClick());
    }
}

}  // namespace
}  // namespace annelid::testing
