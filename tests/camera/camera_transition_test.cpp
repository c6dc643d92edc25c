#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera_fixture.h"

namespace annelid::testing {
namespace {

// Counts the fixed steps, to measure transitions on the simulated clock.
class FixedSteps : public host::Component {
public:
    int count = 0;

protected:
    void FixedUpdate() override { ++count; }
};

class TransitionTest : public CameraFixture {
protected:
    float State() const { return rig.cover->State(); }

    struct Event {
        std::string what;
        float state;
        double time;
        int fixedSteps;
    };
    // The state is sampled inside the callback, because the cover can change again before the
    // frame returns to the test.
    CameraManager::Action Record(std::string what) {
        return [this, what] { events.push_back({what, State(), scene.time().time, steps->count}); };
    }
    // Swoosh entries carry the volume in their state field, not the cover's state. The step count
    // is taken before the request, so fixedSteps - startSteps counts from the request.
    void Start(bool enter, bool exit) {
        rig.manager->inSwoosh = [this](float v) {
            swooshes.push_back({"in", v, scene.time().time, steps->count});
        };
        rig.manager->outSwoosh = [this](float v) {
            swooshes.push_back({"out", v, scene.time().time, steps->count});
        };
        startSteps = steps->count;
        rig.manager->ScreenTransition(Record("action"), Record("after"), enter, exit);
    }
    bool Finished() const { return events.size() == 2; }

    FixedSteps* steps = &scene.NewObject("counter").AddComponent<FixedSteps>();
    std::vector<Event> events;
    std::vector<Event> swooshes;
    int startSteps = 0;
};

TEST_F(TransitionTest, WithoutAnimationsEverythingHappensAtOnce) {
    Start(false, false);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].what, "action");
    EXPECT_FLOAT_EQ(events[0].state, 1.0f);
    EXPECT_EQ(events[1].what, "after");
    EXPECT_FLOAT_EQ(events[1].state, 0.0f);
    EXPECT_FLOAT_EQ(State(), 0.0f);
    EXPECT_TRUE(swooshes.empty());
}

TEST_F(TransitionTest, CoveringRunsTheActionOnlyOnceTheScreenIsCovered) {
    Start(true, false);
    ASSERT_EQ(swooshes.size(), 1u);
    EXPECT_EQ(swooshes[0].what, "in");
    EXPECT_FLOAT_EQ(swooshes[0].state, 1.0f);  // the volume
    float last = State();
    // The frame limit turns a transition that never covers into a failed assertion instead of an
    // endless loop.
    for (int frame = 0; frame < 120; ++frame) {
        Frame();
        // Leaving before the comparison matters: without an exit animation the cover falls from 1
        // to 0 in the frame that runs the action, which would break the rising check.
        if (!events.empty())
            break;
        EXPECT_GE(State(), last);
        last = State();
    }
    ASSERT_FALSE(events.empty());
    EXPECT_FLOAT_EQ(events[0].state, 1.0f);
    // 0.5 s of fixed steps of 0.02 s, and one more to see it has arrived.
    const int taken = events[0].fixedSteps - startSteps;
    EXPECT_GE(taken, 25);
    EXPECT_LE(taken, 26);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_FLOAT_EQ(events[1].state, 0.0f);
}

TEST_F(TransitionTest, UncoveringWaitsHalfASecondAndRunsAfterOnlyWhenVisible) {
    Start(false, true);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FLOAT_EQ(State(), 1.0f);
    float last = State();
    for (int frame = 0; frame < 240 && !Finished(); ++frame) {
        Frame();
        EXPECT_LE(State(), last);
        last = State();
    }
    ASSERT_TRUE(Finished());
    EXPECT_FLOAT_EQ(events[1].state, 0.0f);
    // Half a second of waiting plus half a second of uncovering; 1e-9 absorbs the rounding of the
    // summed clock.
    EXPECT_GE(events[1].time - events[0].time, 0.5 + 0.5 - 1e-9);
    ASSERT_EQ(swooshes.size(), 1u);
    EXPECT_EQ(swooshes[0].what, "out");
    EXPECT_GE(swooshes[0].time - events[0].time, 0.5 - 1e-9);
    // Counting from the swoosh leaves the wait out: 0.5 / 0.02 = 25 steps, with up to two more
    // tolerated.
    const int uncovering = events[1].fixedSteps - swooshes[0].fixedSteps;
    EXPECT_GE(uncovering, 25);
    EXPECT_LE(uncovering, 27);
}

TEST_F(TransitionTest, FullTransitionCoversThenUncovers) {
    Start(true, true);
    std::vector<float> seen;
    for (int frame = 0; frame < 300 && !Finished(); ++frame) {
        Frame();
        seen.push_back(State());
    }
    ASSERT_TRUE(Finished());
    EXPECT_FLOAT_EQ(events[0].state, 1.0f);
    EXPECT_FLOAT_EQ(events[1].state, 0.0f);
    ASSERT_EQ(swooshes.size(), 2u);
    EXPECT_LT(swooshes[0].time, events[0].time);
    EXPECT_GT(swooshes[1].time, events[0].time);
    for (float s : seen) {
        EXPECT_GE(s, 0.0f);
        EXPECT_LE(s, 1.0f);
    }
}

TEST_F(TransitionTest, ZeroDurationStillEnds) {
    // Set before Start so that the transition begins with it. The frames go on after the end, so
    // the cover must also stay open.
    rig.manager->transition_time = 0.0f;
    Start(true, true);
    Frames(60);
    EXPECT_TRUE(Finished());
    EXPECT_FLOAT_EQ(State(), 0.0f);
}

TEST_F(TransitionTest, TransitionAndCoverShareTheirMaterial) {
    rig.transition->SetTransition(0.25f);
    EXPECT_FLOAT_EQ(rig.transition->f, 0.25f);
    EXPECT_FLOAT_EQ(State(), 0.25f);
}

}  // namespace
}  // namespace annelid::testing
