#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/life.h"
#include "tween/extension_methods.h"
#include "tween/tween_executor.h"
#include "tween_rig.h"

namespace annelid::testing {
namespace {

using host::Vec3;

TEST(TweenChainLife, ADestroyedTargetEndsItsChainWithoutAnotherStepCall) {
    TweenRig rig;
    tween::TweenTransformContainer& chain = tween::Tween(rig.target.transform());
    AddProbe(chain, rig, "a", 0.5f);
    AddProbe(chain, rig, "b", 1.0f);
    AddProbe(chain, rig, "c", 1.0f);
    host::Ref<tween::TweenContainer> handle(&chain);
    rig.Run(3);                     // b is running
    rig.scene.Destroy(rig.target);  // gone at the end of frame 4
    rig.Run(1);
    const std::vector<std::string> before = rig.log;
    rig.Run(8);
    EXPECT_EQ(rig.log, before);
    EXPECT_EQ(Only(rig.log, " end"), (std::vector<std::string>{"a end@2"}));
    EXPECT_FALSE(handle.Alive());
    EXPECT_EQ(tween::Executor(rig.scene).Count(), 0u);
}

TEST(TweenChainLife, AChainLeavesTheExecutorAtTheUpdateAfterItsLastStepEnds) {
    struct Case {
        const char* name;
        std::vector<float> steps;
        int framesAlive;  // updates after which the chain is still in the executor
    };
    const Case cases[] = {
        {"no steps", {}, 0},
        {"one zero step", {0.0f}, 1},
        {"one second", {1.0f}, 4},
        {"two steps", {0.5f, 0.25f}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TweenRig rig;
        tween::TweenTransformContainer& chain = tween::Tween(rig.target.transform());
        for (size_t i = 0; i < c.steps.size(); ++i)
            AddProbe(chain, rig, std::to_string(i), c.steps[i]);
        host::Ref<tween::TweenContainer> handle(&chain);
        rig.Run(c.framesAlive);
        EXPECT_TRUE(handle.Alive());
        rig.Run(1);
        EXPECT_FALSE(handle.Alive());
        EXPECT_EQ(tween::Executor(rig.scene).Count(), 0u);
    }
}

TEST(TweenChainLife, DestroyLeavesTheTargetWhereTheLastUpdatePutItAndEndsNothing) {
    TweenRig rig;
    host::Transform& t = rig.target.transform();
    tween::TweenTransformContainer& chain = tween::Tween(t).ToScale(Vec3(2.0f), 1.0f);
    AddProbe(chain, rig, "after", 0.0f);
    rig.Run(2);
    host::Ref<tween::TweenContainer> handle(&chain);
    chain.Destroy();
    EXPECT_FALSE(handle.Alive());
    chain.Destroy();  // a second cancel in the same frame is ignored
    rig.Run(4);
    EXPECT_EQ(t.LocalScale(), Vec3(1.5f));
    EXPECT_TRUE(rig.log.empty());
}

TEST(TweenChainLife, AChainThatCancelsItselfInAStepRunsNothingAfterIt) {
    TweenRig rig;
    tween::TweenTransformContainer& chain = tween::Tween(rig.target.transform());
    AddProbe(chain, rig, "a", 0.0f);
    chain.TAction([&] { chain.Destroy(); });
    AddProbe(chain, rig, "b", 0.0f);
    rig.Run(2);
    EXPECT_EQ(rig.log, (std::vector<std::string>{"a start@1", "a update 0@1", "a end@1"}));
}

TEST(TweenChainLife, TheNewestChainPlaysFirstAndAChainMadeMeanwhilePlaysNextFrame) {
    TweenRig rig;
    auto note = [&](std::string what) {
        return [&rig, what] { rig.log.push_back(what + "@" + std::to_string(rig.Frame())); };
    };
    tween::Tween(rig.target.transform()).TAction([&] {
        rig.log.push_back("old@" + std::to_string(rig.Frame()));
        tween::Tween(rig.target.transform()).TAction(note("made in a step"));
    });
    tween::Tween(rig.target.transform()).TAction(note("new"));
    rig.Run(2);
    EXPECT_EQ(rig.log, (std::vector<std::string>{"new@1", "old@1", "made in a step@2"}));
}

TEST(TweenChainLife, EachSceneHasOneExecutorObjectMadeOnFirstUse) {
    TweenRig rig;
    EXPECT_EQ(rig.scene.FindByName("Tween Executor"), nullptr);
    tween::Tween(rig.target.transform()).TWait(1.0f);
    tween::Tween(rig.target.transform()).TWait(1.0f);
    host::GameObject* holder = rig.scene.FindByName("Tween Executor");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->GetComponent<tween::TweenExecutor>(), &tween::Executor(rig.scene));
    EXPECT_EQ(tween::Executor(rig.scene).Count(), 2u);

    TweenRig other;
    EXPECT_NE(&tween::Executor(other.scene), &tween::Executor(rig.scene));
    EXPECT_EQ(tween::Executor(other.scene).Count(), 0u);
}

}  // namespace
}  // namespace annelid::testing
