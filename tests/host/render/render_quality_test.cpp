#include "host/render/render_quality.h"

#include <gtest/gtest.h>

#include <vector>

namespace host {
namespace {

constexpr double kQuick = 1.0 / 120.0;
constexpr double kSlow = 1.0 / 30.0;
constexpr double kHitch = 0.5;

// A run of `count` frames of one length.
struct FrameRun {
    int count;
    double seconds;
};

// Feeds the frames and returns the level after each lowering, in order.
std::vector<RenderQualityLevel> Lowerings(QualityGovernor& governor, const std::vector<FrameRun>& runs) {
    std::vector<RenderQualityLevel> seen;
    for (const FrameRun& run : runs) {
        for (int i = 0; i < run.count; ++i) {
            if (governor.OnFrame(run.seconds))
                seen.push_back(governor.Level());
        }
    }
    return seen;
}

TEST(RenderQualityTest, SoftwareRenderersAreKnownByTheirNames) {
    struct Case {
        const char* name;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},       {"softpipe", true},
        {"Microsoft Basic Render Driver Software", true}, {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},     {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSoftwareRenderer(c.name), c.software) << c.name;
}

TEST(RenderQualityTest, ASoftwareRendererStartsBelowTheFullLook) {
    EXPECT_EQ(QualityGovernor::ForRenderer("llvmpipe (LLVM 15.0.6, 256 bits)").Level(),
              RenderQualityLevel::Low);
    EXPECT_EQ(QualityGovernor::ForRenderer("AMD Radeon RX 580").Level(), RenderQualityLevel::Full);
}

TEST(RenderQualityTest, EachLevelCostsNoMoreThanTheOneAbove) {
    const RenderQualityLevel levels[] = {RenderQualityLevel::Full, RenderQualityLevel::Reduced,
                                         RenderQualityLevel::Low, RenderQualityLevel::Lowest};
    for (size_t i = 1; i < std::size(levels); ++i) {
        const RenderQuality above = RenderQuality::At(levels[i - 1]);
        const RenderQuality below = RenderQuality::At(levels[i]);
        EXPECT_LE(below.msaaSamples, above.msaaSamples) << i;
        EXPECT_LE(below.shadows, above.shadows) << i;
        EXPECT_LE(below.shadowTaps * below.shadows, above.shadowTaps * above.shadows) << i;
        EXPECT_LE(below.renderScale, above.renderScale) << i;
    }
    EXPECT_EQ(RenderQuality::At(RenderQualityLevel::Full).msaaSamples, 4);
    EXPECT_EQ(RenderQuality::At(RenderQualityLevel::Full).renderScale, 1.0f);
}

TEST(RenderQualityTest, NamesGoBothWays) {
    for (auto level : {RenderQualityLevel::Full, RenderQualityLevel::Reduced, RenderQualityLevel::Low,
                       RenderQualityLevel::Lowest})
        EXPECT_EQ(QualityFromName(QualityName(level)), level);
    EXPECT_FALSE(QualityFromName("ultra").has_value());
    EXPECT_FALSE(QualityFromName("").has_value());
}

TEST(RenderQualityTest, FrameSequencesLowerOnlyWhenFramesRunLongForAWhile) {
    const int settle = QualityGovernor::kSettleFrames;
    const int window = QualityGovernor::kWindowFrames;
    const int enough = QualityGovernor::kLongFramesToLower;
    using L = RenderQualityLevel;
    struct Case {
        const char* what;
        std::vector<FrameRun> frames;
        std::vector<L> lowerings;
    } cases[] = {
        {"quick frames keep the look", {{settle + 10 * window, kQuick}}, {}},
        {"slow frames lower one step a window", {{settle + window, kSlow}}, {L::Reduced}},
        {"slow frames go on lowering, waiting for each change to settle",
         {{settle + window + settle + window + settle + window, kSlow}},
         {L::Reduced, L::Low, L::Lowest}},
        {"the lowest level is the floor",
         {{settle + 20 * (window + settle), kSlow}},
         {L::Reduced, L::Low, L::Lowest}},
        {"a few slow frames in a window are not enough",
         {{settle, kQuick}, {enough - 1, kSlow}, {window - enough + 1, kQuick}, {window, kQuick}},
         {}},
        {"just enough slow frames in a window lower",
         {{settle, kQuick}, {window - enough, kQuick}, {enough, kSlow}},
         {L::Reduced}},
        {"the frames while a change settles are not judged", {{settle, kSlow}, {window, kQuick}}, {}},
        {"hitches are not counted as frames",
         {{settle, kQuick}, {10 * window, kHitch}, {window - 1, kQuick}},
         {}},
        {"slow frames and hitches mixed lower once the slow ones fill a window",
         {{settle, kQuick}, {window / 2, kSlow}, {window, kHitch}, {window / 2, kSlow}},
         {L::Reduced}},
    };
    for (const Case& c : cases) {
        QualityGovernor governor = QualityGovernor::ForRenderer("AMD Radeon RX 580");
        EXPECT_EQ(Lowerings(governor, c.frames), c.lowerings) << c.what;
    }
}

TEST(RenderQualityTest, APinnedLevelNeverChanges) {
    for (auto level : {RenderQualityLevel::Full, RenderQualityLevel::Low}) {
        QualityGovernor governor = QualityGovernor::Pinned(level);
        EXPECT_TRUE(Lowerings(governor, {{100 * QualityGovernor::kWindowFrames, kSlow}}).empty());
        EXPECT_EQ(governor.Level(), level);
    }
}

}  // namespace
}  // namespace host
