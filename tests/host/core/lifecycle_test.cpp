#include <gtest/gtest.h>

#include "host/core/scene.h"
#include "probe.h"

namespace annelid::testing {
namespace {

using namespace host;

using Log = std::vector<std::string>;

// Picks one probe's entries and keeps their order. The dot is part of the match, so "s" does not
// also pick up "second.Update".
Log Only(const Log& log, const std::string& label) {
    Log out;
    for (const auto& e : log) {
        if (e.rfind(label + ".", 0) == 0)
            out.push_back(e);
    }
    return out;
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterProbes(registry); }
    ComponentRegistry registry;
    // Outlives the scenes, which are local to the tests and still log while being torn down.
    Log log;
};

TEST_F(LifecycleTest, CreationRunsAtOnceAndStartPrecedesTheFirstFixedStep) {
    Scene scene(&registry);
    // Fixed steps are logged on request; without this flag the entry would be absent from the list
    // below.
    AddProbe(scene.NewObject("a"), log, "a").logFixed = true;
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable"}));
    log.clear();
    scene.Step(0.025);  // one fixed step fits in this frame
    EXPECT_EQ(log, (Log{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, EntryPointsOfTheSecondFrameAfterAChange) {
    // One change made between two frames, and what a single probe should log because of it.
    struct Case {
        const char* name;
        std::function<void(Scene&, Log&)> act;  // between frame 1 and frame 2
        std::string label;
        Log expected;  // that label's entries from the act through frame 2
    };
    // Passing true includes inactive objects, so the probe is found whatever state a case has put
    // it in.
    auto probeA = [](Scene& s) { return s.FindFirst<Probe>(true); };
    std::vector<Case> cases = {
        {"disabled component gets no updates",
         [&](Scene& s, Log&) { probeA(s)->SetEnabled(false); },
         "a",
         {"a.OnDisable"}},
        {"re-enabled component does not start again",
         [&](Scene& s, Log&) {
             probeA(s)->SetEnabled(false);
             probeA(s)->SetEnabled(true);
         },
         "a",
         {"a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate"}},
        {"deactivated object gets OnDisable only",
         [&](Scene& s, Log&) { probeA(s)->gameObject().SetActive(false); },
         "a",
         {"a.OnDisable"}},
        {"object created between frames starts in the next frame",
         [](Scene& s, Log& log) { AddProbe(s.NewObject("b"), log, "b"); },
         "b",
         {"b.Awake", "b.OnEnable", "b.Start", "b.Update", "b.LateUpdate"}},
        {"component on an inactive object is not woken",
         [](Scene& s, Log& log) {
             GameObject& b = s.NewObject("b");
             b.SetActive(false);
             AddProbe(b, log, "b");
         },
         "b",
         {}},
        {"activating wakes, enables and starts",
         [](Scene& s, Log& log) {
             // The object is switched off before the probe is added, which puts off Awake until
             // SetActive(true).
             GameObject& b = s.NewObject("b");
             b.SetActive(false);
             AddProbe(b, log, "b");
             b.SetActive(true);
         },
         "b",
         {"b.Awake", "b.OnEnable", "b.Start", "b.Update", "b.LateUpdate"}},
        {"child of an inactive parent wakes with the parent",
         [](Scene& s, Log& log) {
             // The child is never switched off itself; the inactive parent alone keeps its probe
             // asleep.
             GameObject& parent = s.NewObject("p");
             parent.SetActive(false);
             GameObject& child = s.NewObject("c", &parent.transform());
             AddProbe(child, log, "c");
             parent.SetActive(true);
         },
         "c",
         {"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}},
        {"destroy runs at the end of the frame, after that frame's updates",
         [&](Scene& s, Log&) { s.Destroy(probeA(s)->gameObject()); },
         "a",
         {"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}},
        {"destroying a component leaves its object",
         [&](Scene& s, Log& log) {
             AddProbe(probeA(s)->gameObject(), log, "x");
             // The new probe is the last one found, because it was added to the object after a. It
             // is destroyed before its first frame and so gets no Start or updates, while a
             // running object in the case above still gets its last ones.
             s.Destroy(*s.FindAll<Probe>().back());
         },
         "x",
         {"x.Awake", "x.OnEnable", "x.OnDisable", "x.OnDestroy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the previous case's scene logged during its teardown at the end of the loop
        // body.
        log.clear();
        Scene scene(&registry);
        AddProbe(scene.NewObject("a"), log, "a");
        scene.Step(0.01);
        // Leaves out the first frame, so the expected lists begin with the change itself.
        log.clear();
        c.act(scene, log);
        scene.Step(0.01);
        EXPECT_EQ(Only(log, c.label), c.expected);
    }
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsOnTheNextFrame) {
    Scene scene(&registry);
    Probe& spawner = AddProbe(scene.NewObject("spawner"), log, "s");
    bool spawned = false;
    spawner.onUpdate = [&](Probe& self) {
        // Update runs again in the second frame, and without this flag another clone would add its
        // own "c" entries.
        if (spawned)
            return;
        spawned = true;
        AddProbe(self.scene().NewObject("clone"), log, "c");
    };
    scene.Step(0.01);
    EXPECT_EQ(Only(log, "c"), (Log{"c.Awake", "c.OnEnable"}));
    log.clear();
    scene.Step(0.01);
    EXPECT_EQ(Only(log, "c"), (Log{"c.Start", "c.Update", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, UpdatesFollowExecutionOrderThenHierarchyOrder) {
    Scene scene(&registry);
    GameObject& first = scene.NewObject("first");
    GameObject& second = scene.NewObject("second");
    GameObject& child = scene.NewObject("child", &first.transform());
    // Added in an order that differs from the hierarchy, so passing can't be an accident of
    // creation order.
    AddProbe(second, log, "second");
    AddProbe(child, log, "child");
    AddProbe(first, log, "first");
    // Sits on the later of the two top-level objects but still runs first: execution order counts
    // before hierarchy order.
    AddProbeOf<EarlyProbe>(second, log, "early");
    scene.Step(0.01);
    log.clear();
    scene.Step(0.01);
    EXPECT_EQ(log, (Log{"early.Update", "first.Update", "child.Update", "second.Update", "early.LateUpdate",
                        "first.LateUpdate", "child.LateUpdate", "second.LateUpdate"}));
    // Moving an object in the hierarchy moves it in the update order.
    second.transform().SetAsFirstSibling();
    log.clear();
    scene.Step(0.01);
    EXPECT_EQ(Only(log, "second"), (Log{"second.Update", "second.LateUpdate"}));
    // Index 0 is still the early probe, so second has moved ahead of first and its child.
    EXPECT_EQ(log[1], "second.Update");
}

TEST_F(LifecycleTest, StartsRunInExecutionOrderSoLateStartersSeeEveryoneStarted) {
    ComponentRegistry ordered;
    // In this registry EarlyProbe gets the higher number and so runs after Probe, whatever its
    // type name suggests. Its object is created first, so hierarchy order alone would give the
    // opposite result.
    ordered.Add<EarlyProbe>("EarlyProbe", 50);
    ordered.Add<Probe>("Probe", 0);
    Scene scene(&ordered);
    AddProbeOf<EarlyProbe>(scene.NewObject("manager"), log, "late");
    AddProbe(scene.NewObject("x"), log, "x");
    log.clear();
    scene.Step(0.01);
    EXPECT_EQ(log[0], "x.Start");
    EXPECT_EQ(log[1], "late.Start");
}

TEST_F(LifecycleTest, FixedStepCountsFollowElapsedTimeAndAreCapped) {
    // Frame lengths in seconds and the total number of fixed steps they should produce.
    struct Case {
        std::vector<double> frames;
        int expectedSteps;
    };
    std::vector<Case> cases = {
        {{0.01, 0.01}, 1},                  // 0.02 exactly after two frames
        {{0.019, 0.0009}, 0},               // just short
        {{0.05}, 2},                        // one long frame, remainder carried
        {{0.05, 0.01}, 3},                  // carried remainder completes a step
        {{0.016, 0.016, 0.016, 0.016}, 3},  // 60 Hz frames
        {{10.0}, 8},                        // capped catch-up
        {{10.0, 0.01}, 8},                  // and the dropped backlog does not return
    };
    // A fixed step is 0.02 seconds. Four frames of 0.016 make 0.064, which holds three steps and
    // leaves 0.004 over. A 10 second frame would need 500 steps but stops at 8, and the rest is
    // discarded; if it were kept, the following 0.01 frame would run more.
    for (const Case& c : cases) {
        Scene scene(&registry);
        AddProbe(scene.NewObject("a"), log, "a").logFixed = true;
        log.clear();
        for (double dt : c.frames)
            scene.Step(dt);
        int steps = static_cast<int>(std::count(log.begin(), log.end(), "a.FixedUpdate"));
        EXPECT_EQ(steps, c.expectedSteps) << "frames starting " << c.frames[0];
    }
}

TEST_F(LifecycleTest, GuiEventsReachActiveComponentsAfterLateUpdate) {
    Scene scene(&registry);
    AddProbe(scene.NewObject("a"), log, "a");
    int calls = 0;
    // The hook is asked once per frame, and each event it returns leads to one OnGui call, hence
    // two entries for one call.
    scene.hooks().guiEvents = [&] {
        ++calls;
        return std::vector<GuiEvent>{GuiEvent{}, GuiEvent{}};
    };
    scene.Step(0.01);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Only(log, "a"),
              (Log{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.OnGui", "a.OnGui"}));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForTheGameClock) {
    Scene scene(&registry);
    GameObject& go = scene.NewObject("a");
    GameObject& child = scene.NewObject("child", &go.transform());
    Ref<GameObject> ref(&go);
    Ref<GameObject> childRef(&child);
    scene.Destroy(go, 1.0);
    for (int i = 0; i < 9; ++i)
        scene.Step(0.1);  // 0.9 s
    EXPECT_TRUE(ref.Alive());
    // A pending delayed destroy does not mark the object yet; it stays fully usable until its time
    // comes.
    EXPECT_FALSE(go.IsDestroyed());
    // Adding 0.1 ten times in doubles gives slightly less than 1.0, so a strict comparison against
    // such a sum would miss this frame.
    scene.Step(0.1);
    EXPECT_FALSE(ref.Alive());
    // The child had no destroy call of its own and goes with its parent.
    EXPECT_FALSE(childRef.Alive());
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, SceneTeardownCallsOnDestroyForEveryWokenComponent) {
    {
        // The inner block ends the scene's life before the log is checked, so the teardown entries
        // are already there.
        Scene scene(&registry);
        AddProbe(scene.NewObject("a"), log, "a");
        GameObject& sleeping = scene.NewObject("b");
        sleeping.SetActive(false);
        AddProbe(sleeping, log, "b");
        log.clear();
    }
    // The probe on a never ran a frame but was woken, so it gets both calls. The one on b was
    // never woken and logs nothing.
    EXPECT_EQ(log, (Log{"a.OnDisable", "a.OnDestroy"}));
}

}  // namespace
}  // namespace annelid::testing
