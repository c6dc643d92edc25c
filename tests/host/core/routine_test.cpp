#include <gtest/gtest.h>

#include "host/core/scene.h"
#include "probe.h"

namespace annelid::testing {
namespace {

using namespace host;

using Log = std::vector<std::string>;

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterProbes(registry);
        owner = &AddProbe(scene.NewObject("owner"), log, "owner");
        // Adding the probe has already logged its Awake, so its log is detached here and the
        // entries are cleared below. From then on only the routines and Run write to it.
        owner->log = nullptr;
        scene.Step(0.01);
        log.clear();
    }
    // Frames of 0.01 s until `seconds` more of game clock have passed.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            scene.Step(0.01);
            // Written after the step, so whatever resumed during a frame appears before that
            // frame's entry.
            log.push_back("frame " + std::to_string(scene.time().frameCount));
        }
    }

    // Declared ahead of the scene, which takes its address, and therefore destroyed after it.
    ComponentRegistry registry;
    Scene scene{&registry};
    Log log;
    Probe* owner = nullptr;
};

// The callback is taken by value so that it lives in the coroutine's own frame across suspensions.
// The log is only referenced and has to outlive the routine.
Routine Steps(Log& log, std::function<Routine()> middle = nullptr) {
    log.push_back("begin");
    co_await NextFrame{};
    log.push_back("after frame");
    if (middle)
        co_await middle();
    co_await WaitSeconds{0.025};
    log.push_back("after seconds");
}

TEST_F(RoutineTest, StartRunsSynchronouslyToTheFirstWaitThenResumesAfterUpdates) {
    owner->StartRoutine(Steps(log));
    EXPECT_EQ(log, (Log{"begin"}));
    Run(4);
    // The seconds wait begins at frame 2's clock (0.02) and is due at 0.045: frame 5.
    EXPECT_EQ(log,
              (Log{"begin", "after frame", "frame 2", "frame 3", "frame 4", "after seconds", "frame 5"}));
}

TEST_F(RoutineTest, NestedRoutineRunsInsideAndResumesItsCaller) {
    auto inner = [this]() -> Routine {
        log.push_back("inner begin");
        co_await NextFrame{};
        log.push_back("inner end");
    };
    owner->StartRoutine(Steps(log, inner));
    Run(2);
    EXPECT_EQ(log, (Log{"begin", "after frame", "inner begin", "frame 2", "inner end", "frame 3"}));
    // The inner wait moves the seconds wait to frame 3, at 0.03. It is due at 0.055, and the first
    // frame to reach that is frame 6, at 0.06.
    Run(3);
    EXPECT_EQ(log, (Log{"begin", "after frame", "inner begin", "frame 2", "inner end", "frame 3", "frame 4",
                        "frame 5", "after seconds", "frame 6"}));
}

TEST_F(RoutineTest, FixedStepWaitResumesInTheNextFixedStepOnly) {
    int resumed = 0;
    // Captures live in the lambda object, not in the coroutine, so the lambda is kept in a named
    // local for as long as the routine may resume.
    auto fixed = [&]() -> Routine {
        for (;;) {
            co_await NextFixedStep{};
            ++resumed;
        }
    };
    owner->StartRoutine(fixed());
    scene.Step(0.005);
    EXPECT_EQ(resumed, 0);  // the accumulator was at 0.01 + 0.005
    // The accumulator reaches 0.02, one fixed step, and is emptied by it. The next 0.05 then holds
    // two steps with 0.01 left over.
    scene.Step(0.005);
    EXPECT_EQ(resumed, 1);
    scene.Step(0.05);
    EXPECT_EQ(resumed, 3);  // one resume per fixed step, two steps in this frame
}

TEST_F(RoutineTest, OverlappingRoutinesAndStoppingOne) {
    // Counts before waiting, so starting it already gives 1 and two frames bring it to 3.
    auto counter = [](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await NextFrame{};
        }
    };
    int a = 0, b = 0;
    RoutineId first = owner->StartRoutine(counter(a));
    owner->StartRoutine(counter(b));
    Run(2);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 3);
    owner->StopRoutine(first);
    Run(2);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 5);
}

TEST_F(RoutineTest, RoutinesEndWithTheirObjectButNotWithTheComponent) {
    auto counter = [](int& n) -> Routine {
        for (;;) {
            co_await NextFrame{};
            ++n;
        }
    };
    int n = 0;
    owner->StartRoutine(counter(n));
    owner->SetEnabled(false);
    Run(1);
    EXPECT_EQ(n, 1);  // a disabled component keeps its routines
    // Deactivating the object ends its routines at once, unlike disabling the component.
    owner->gameObject().SetActive(false);
    Run(1);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(scene.routines().Count(), 0u);
    owner->gameObject().SetActive(true);
    // A nonzero id means the routine was accepted, even though the component itself is still
    // disabled.
    EXPECT_EQ(owner->StartRoutine(counter(n)) != 0, true);
    scene.Destroy(owner->gameObject());
    Run(2);
    EXPECT_EQ(n, 2);  // resumed once in the frame whose end destroys the object
    EXPECT_EQ(scene.routines().Count(), 0u);
}

TEST_F(RoutineTest, StartIsRefusedOnAnInactiveObject) {
    owner->gameObject().SetActive(false);
    auto never = [this]() -> Routine {
        log.push_back("ran");
        co_return;
    };
    // Id 0 marks the refusal. The body must not run even as far as its first wait, which the empty
    // log confirms.
    EXPECT_EQ(owner->StartRoutine(never()), 0u);
    EXPECT_TRUE(log.empty());
}

TEST_F(RoutineTest, ARoutineMayDestroyItsOwnerAndStopItself) {
    auto selfDestruct = [this]() -> Routine {
        co_await NextFrame{};
        scene.Destroy(owner->gameObject());
        // Called from inside the running routine, so its frame must survive until it next
        // suspends. After that it is never resumed.
        owner->StopAllRoutines();
        co_await NextFrame{};
        log.push_back("never");
    };
    // The raw owner pointer must not be used once the object is destroyed; this reference can
    // still be asked.
    Ref<GameObject> ref(&owner->gameObject());
    owner->StartRoutine(selfDestruct());
    Run(3);
    EXPECT_FALSE(ref.Alive());
    EXPECT_EQ(std::find(log.begin(), log.end(), "never"), log.end());
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrame) {
    bool open = false;
    auto gate = [&]() -> Routine {
        co_await WaitUntil{[&] { return open; }};
        log.push_back("through");
    };
    owner->StartRoutine(gate());
    Run(2);
    // The condition was false in frames 2 and 3. Setting it between steps has no effect until the
    // check in frame 4.
    open = true;
    Run(1);
    EXPECT_EQ(log, (Log{"frame 2", "frame 3", "through", "frame 4"}));
}

}  // namespace
}  // namespace annelid::testing
