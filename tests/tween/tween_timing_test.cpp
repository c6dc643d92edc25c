#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tween/extension_methods.h"
#include "tween_rig.h"

namespace annelid::testing {
namespace {

struct StepFrames {
    float duration;
    long long startFrame;
    long long endFrame;
};

std::string Name(size_t i) {
    return std::string(1, static_cast<char>('a' + i));
}

TEST(TweenTiming, EachStepStartsAndEndsInTheFrameItsFixedScheduleReaches) {
    struct Case {
        const char* name;
        std::vector<StepFrames> steps;
    };
    // Frames last 0.25 s and the chain is made at clock 0: frame n is at n/4.
    const Case cases[] = {
        {"two halves", {{0.5f, 1, 2}, {0.5f, 2, 4}}},
        {"ends between frames", {{0.3f, 1, 2}, {0.3f, 2, 3}, {0.3f, 3, 4}}},
        {"zero steps first", {{0.0f, 1, 1}, {0.0f, 1, 1}, {1.0f, 1, 4}}},
        {"three short in one frame", {{0.1f, 1, 1}, {0.1f, 1, 1}, {0.1f, 1, 2}, {1.0f, 2, 6}}},
        {"zero steps between", {{0.5f, 1, 2}, {0.0f, 2, 2}, {0.0f, 2, 2}, {0.25f, 2, 3}}},
        {"a long one", {{2.0f, 1, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TweenRig rig;
        tween::TweenTransformContainer& chain = tween::Tween(rig.target.transform());
        for (size_t i = 0; i < c.steps.size(); ++i)
            AddProbe(chain, rig, Name(i), c.steps[i].duration);
        rig.Run(12);
        std::vector<std::string> starts, ends;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            starts.push_back(Name(i) + " start@" + std::to_string(c.steps[i].startFrame));
            ends.push_back(Name(i) + " end@" + std::to_string(c.steps[i].endFrame));
        }
        EXPECT_EQ(Only(rig.log, " start"), starts);
        EXPECT_EQ(Only(rig.log, " end"), ends);
    }
}

TEST(TweenTiming, StepsEndingInOneFrameRunInOrderAndZeroStepsSeeProgressZero) {
    TweenRig rig;
    tween::TweenTransformContainer& chain = tween::Tween(rig.target.transform());
    AddProbe(chain, rig, "wait", 0.5f);
    AddProbe(chain, rig, "now", 0.0f);
    chain.TAction([&] { rig.log.push_back("action@" + std::to_string(rig.Frame())); });
    AddProbe(chain, rig, "next", 1.0f);
    rig.Run(2);
    EXPECT_EQ(rig.log, (std::vector<std::string>{"wait start@1", "wait update 0.5@1", "wait update 1@2",
                                                 "wait end@2", "now start@2", "now update 0@2", "now end@2",
                                                 "action@2", "next start@2", "next update 0@2"}));
}

TEST(TweenTiming, AfterAHitchEveryOverdueStepRunsWholeInThatFrameInOrder) {
    TweenRig rig;
    tween::TweenTransformContainer& chain = tween::Tween(rig.target.transform());
    AddProbe(chain, rig, "a", 0.25f);
    AddProbe(chain, rig, "b", 0.5f);
    AddProbe(chain, rig, "c", 0.0f);
    AddProbe(chain, rig, "d", 0.5f);
    AddProbe(chain, rig, "e", 1.0f);
    rig.Run(1, 2.0);  // clock 2: a to d are overdue, e is half done
    EXPECT_EQ(rig.log,
              (std::vector<std::string>{"a start@1", "a update 1@1", "a end@1", "b start@1", "b update 1@1",
                                        "b end@1", "c start@1", "c update 0@1", "c end@1", "d start@1",
                                        "d update 1@1", "d end@1", "e start@1", "e update 0.75@1"}));
}

TEST(TweenTiming, AScheduleCountsFromTheChainsCreationNotFromItsFirstUpdate) {
    TweenRig rig;
    rig.Run(40);  // clock 10
    ASSERT_EQ(rig.scene.time().time, 10.0);
    host::Transform& t = rig.target.transform();
    tween::Tween(t).TWait(0.5f).ToScale(host::Vec3(2.0f), 1.0f);
    std::vector<float> scales;
    for (int i = 0; i < 7; ++i) {
        rig.Run(1);
        scales.push_back(t.LocalScale().x);
    }
    // Clock 10.25 to 11.75: still until 10.5, then a straight line to 2 at 11.5.
    EXPECT_EQ(scales, (std::vector<float>{1.0f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f, 2.0f}));
    EXPECT_EQ(t.LocalScale(), host::Vec3(2.0f));
}

TEST(TweenTiming, AStepAppendedToALiveChainIsScheduledFromItsCreationAndCatchesUp) {
    TweenRig rig;
    tween::TweenTransformContainer& chain = tween::Tween(rig.target.transform());
    AddProbe(chain, rig, "a", 0.25f);
    rig.Run(1, 1.0);                     // clock 1: a has ended, the chain waits for its next update to go
    AddProbe(chain, rig, "late", 0.5f);  // scheduled 0.25..0.75: already past
    rig.Run(2);
    EXPECT_EQ(rig.log, (std::vector<std::string>{"a start@1", "a update 1@1", "a end@1", "late start@2",
                                                 "late update 1@2", "late end@2"}));
}

TEST(TweenTiming, EasingsMapProgressAsTabled) {
    struct Case {
        const char* name;
        float (*ease)(float);
        float at0, atQuarter, atHalf, atThreeQuarters, at1;
    };
    const Case cases[] = {
        {"linear", tween::TwEase::linear, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f},
        {"in quad", tween::TwEase::EaseInQuad, 0.0f, 0.0625f, 0.25f, 0.5625f, 1.0f},
        {"out quad", tween::TwEase::EaseOutQuad, 0.0f, 0.4375f, 0.75f, 0.9375f, 1.0f},
        {"in out quad", tween::TwEase::EaseInOutQuad, 0.0f, 0.125f, 0.5f, 0.875f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(c.ease(0.0f), c.at0);
        EXPECT_FLOAT_EQ(c.ease(0.25f), c.atQuarter);
        EXPECT_FLOAT_EQ(c.ease(0.5f), c.atHalf);
        EXPECT_FLOAT_EQ(c.ease(0.75f), c.atThreeQuarters);
        EXPECT_FLOAT_EQ(c.ease(1.0f), c.at1);
    }
    EXPECT_FLOAT_EQ(tween::TweenTransformContainer::transition({})(0.3f), 0.3f);
}

}  // namespace
}  // namespace annelid::testing
