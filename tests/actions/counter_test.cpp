#include <gtest/gtest.h>

#include "actions/action_count.h"
#include "actions/action_event.h"
#include "actions/counter_state_command.h"
#include "actions/register_action_components_powered.h"
#include "commands/action_command.h"
#include "power/power_manager.h"
#include "support/play_fixture.h"

namespace annelid::testing {
namespace {

class CounterTest : public PlayFixture {
protected:
    CounterTest() : PlayFixture(RegisterPoweredActionComponents) {}

    // Makes a counter that is a power source and also the transmitter of its own ActionCount, so
    // the network tests need no second machine. Call it after Open and before StartLevel, which is
    // when the ActionCount finds its counter.
    PowerCounter& Counter(int32_t size, int32_t current, int32_t last) {
        annelid::Machine& m = builder.AddWall("counter", {2, 2});
        auto& counter = m.gameObject().AddComponent<PowerCounter>();
        counter.countSize = size;
        counter.currentCount = current;
        counter.lastPowerState = last;
        counter.isSource = true;
        m.gameObject().AddComponent<CounterCommandGenerator>();
        auto& count = m.gameObject().AddComponent<ActionCount>();
        count.transmitter = &counter;
        return counter;
    }

    // One move as the level loop plays it: the first evaluation, then every
    // further one its commands ask for, all stored as one undo step.
    void Move(PowerManager& network) {
        auto session = play->executor().GetNewSession();
        session->AddBatches(network.UpdateSignals(true));
        // The first evaluation may give no batches at all, hence the extra test on the count.
        while (!session->DoneExecuting() && session->Count() > 0)
            session->ExecuteFirstRemaingBatch();
        // Running the commands can change the signals, so the network is asked again until it has
        // no more batches. A network that never settles would keep this loop going.
        for (auto batches = network.UpdateSignals(false); !batches.empty();
             batches = network.UpdateSignals(false)) {
            session->AddBatches(std::move(batches));
            while (!session->DoneExecuting())
                session->ExecuteFirstRemaingBatch();
        }
        // Storing one session for the whole move is what lets a single Undo take it all back.
        play->executor().StoreSession(std::move(session));
    }
    // Takes back one stored move and then refreshes the network's signals before another is
    // played. The assertion leaves only this helper, so after a failed undo the calling test still
    // runs on.
    void UndoMove(PowerManager& network) {
        ASSERT_TRUE(Undo());
        network.UpdateSignalSate(true);
    }
};

TEST_F(CounterTest, SnapshotPutsBackBothCountsWhicheverPhaseRuns) {
    Open(6, 6);
    PowerCounter& counter = Counter(5, 2, 1);
    StartLevel();
    // The last argument picks the kind of command. With true it is a snapshot that both phases
    // restore, here a count of 2 and a last state of 1; with false it stands for one step that
    // only Unexecute acts on.
    CounterStateCommand snapshot(world(), counter, true);
    counter.Count();
    counter.Count();
    snapshot.Execute();
    EXPECT_EQ(counter.currentCount, 2);
    EXPECT_EQ(counter.lastPowerState, 1);
    // Moves the counter away again, so that Unexecute has something of its own to put back.
    counter.Count();
    snapshot.Unexecute();
    EXPECT_EQ(counter.currentCount, 2);
    EXPECT_EQ(counter.lastPowerState, 1);
}

TEST_F(CounterTest, StepCommandOnlyUndoesTheLatestStep) {
    Open(6, 6);
    PowerCounter& counter = Counter(5, 2, 1);
    StartLevel();
    CounterStateCommand step(world(), counter, false);
    // The value to return to comes from lastPowerState, which is 1, and not from the current count
    // of 2.
    EXPECT_EQ(step.oldCounter, 1);
    step.Execute();
    EXPECT_EQ(counter.currentCount, 2) << "running it changes nothing";
    step.Unexecute();
    EXPECT_EQ(counter.currentCount, 1);
}

// Whatever power the action sees, it records a step exactly when the counter
// took one: a step without a record could never be undone, and a record
// without a step would undo the step before it.
TEST_F(CounterTest, CountActionRecordsEachStepOnceWhateverPowerItSeesAndFindsItsOwnCounter) {
    Open(6, 6);
    PowerCounter& counter = Counter(5, 0, 0);
    StartLevel();
    auto* count = counter.gameObject().GetComponent<ActionCount>();
    EXPECT_EQ(count->counter, &counter);
    EXPECT_TRUE(count->GetCommands(true, false).empty()) << "powered without a step";
    for (bool powered : {false, true}) {
        counter.timesExecuted = 0;
        counter.CanPower();
        CommandList made = count->GetCommands(powered, false);
        ASSERT_EQ(made.size(), 1u) << "powered " << powered;
        EXPECT_EQ(made[0]->TypeName(), "CounterStateCommand");
        EXPECT_TRUE(count->GetCommands(powered, false).empty()) << "the step is recorded once";
    }
}

TEST_F(CounterTest, NetworkStepsTheCounterOncePerMoveAndUndoAndRestartPutTheCountBack) {
    Open(6, 6);
    PowerCounter& counter = Counter(3, 0, 0);
    host::GameObject& game = scene.NewObject("Game");
    auto& network = game.AddComponent<PowerManager>();
    StartLevel();
    network.Setup(builder.Root());
    // Later counts are measured from what the setup leaves behind. With a size of 3, two moves
    // stay clear of the wrap-around.
    const int32_t settled = counter.currentCount;
    const std::string start = State();

    Move(network);
    EXPECT_EQ(counter.currentCount, settled + 1);
    Move(network);
    EXPECT_EQ(counter.currentCount, settled + 2);
    UndoMove(network);
    EXPECT_EQ(counter.currentCount, settled + 1);
    UndoMove(network);
    EXPECT_EQ(counter.currentCount, settled);
    // Moves played after the undos leave the counter changed, so the restart has real work to do.
    Move(network);
    Move(network);
    Restart();
    EXPECT_EQ(State(), start);
}

// Undo gives back the count but leaves `lastPowerState` at the count it just
// gave back. Nothing reads it before the next step overwrites it, so an undone
// position must play on exactly as it did the first time, wrap-around included.
TEST_F(CounterTest, UndoneStepsPlayAgainExactlyAsTheFirstTime) {
    Open(6, 6);
    PowerCounter& counter = Counter(2, 0, 0);
    host::GameObject& game = scene.NewObject("Game");
    auto& network = game.AddComponent<PowerManager>();
    StartLevel();
    network.Setup(builder.Root());

    std::vector<std::string> firstTime{State()};
    std::vector<int32_t> counts{counter.currentCount};
    for (int k = 0; k < 4; ++k) {
        Move(network);
        firstTime.push_back(State());
        counts.push_back(counter.currentCount);
    }
    // The size is the highest count reached, not the number of values: with size 2 the counter
    // shows 0, 1 and 2 before it returns to 0.
    EXPECT_EQ(counts, (std::vector<int32_t>{0, 1, 2, 0, 1}));
    // Goes back one move at a time. The step from move 3 to move 2 crosses the wrap-around, so the
    // count must return from 0 to 2.
    for (int k = 3; k >= 0; --k) {
        UndoMove(network);
        EXPECT_EQ(counter.currentCount, counts[k]) << "undo back to move " << k;
    }
    for (int k = 1; k <= 4; ++k) {
        Move(network);
        // Compares the state of the whole level and not just the count.
        EXPECT_EQ(State(), firstTime[k]) << "move " << k << " played again";
    }
}

struct CounterFlags {
    const char* name;
    // A source stands beside it.
    bool fed;
    bool isSource;
    bool isInverted;
    bool isActionInverted;
};

void PrintTo(const CounterFlags& c, std::ostream* os) {
    *os << c.name;
}

class CounterFlagsTest : public CounterTest, public ::testing::WithParamInterface<CounterFlags> {};

// These counters step while their action sees no power; undo must still give
// the count back, so the move played again ends where it ended the first time.
TEST_P(CounterFlagsTest, UndoGivesBackEveryStep) {
    const CounterFlags& c = GetParam();
    Open(6, 6);
    PowerCounter& counter = Counter(3, 0, 0);
    counter.isSource = c.isSource;
    counter.isInverted = c.isInverted;
    counter.isActionInverted = c.isActionInverted;
    if (c.fed) {
        counter.sockets = MakeCells({{1, 0}});
        counter.source = MakeCells({{0, 0}});
        auto& feed = builder.AddWall("feed", {3, 2}).gameObject().AddComponent<PowerMachine>();
        feed.isSource = true;
        feed.sockets = MakeCells({{-1, 0}});
        feed.source = MakeCells({{0, 0}});
    }
    host::GameObject& game = scene.NewObject("Game");
    auto& network = game.AddComponent<PowerManager>();
    StartLevel();
    network.Setup(builder.Root());
    const int32_t settled = counter.currentCount;

    Move(network);
    ASSERT_EQ(counter.currentCount, settled + 1) << "the counter is reached";
    const std::string once = State();
    UndoMove(network);
    EXPECT_EQ(counter.currentCount, settled);
    Move(network);
    EXPECT_EQ(State(), once);
}

INSTANTIATE_TEST_SUITE_P(Counter, CounterFlagsTest,
                         ::testing::Values(CounterFlags{"Inverted", true, false, true, false},
                                           CounterFlags{"ActionInverted", true, false, false, true},
                                           CounterFlags{"ActionInvertedSource", false, true, false, true},
                                           CounterFlags{"FedInvertedSource", true, true, true, false}),
                         [](const ::testing::TestParamInfo<CounterFlags>& info) { return info.param.name; });

// Answers with as many commands as make asks for. They are built on null pointers and must not be
// executed; the tests look only at how many there are.
class CountingAction : public Action {
public:
    int make = 0;

protected:
    CommandList OnGetCommands(bool, bool) override {
        CommandList list;
        for (int k = 0; k < make; ++k)
            list.push_back(std::make_unique<ActionCommand>(nullptr, nullptr));
        return list;
    }
};

TEST_F(CounterTest, ActionEventIsRaisedOncePerNonEmptyAnswer) {
    host::GameObject& object = scene.NewObject("machine");
    auto& action = object.AddComponent<CountingAction>();
    int raised = 0;
    action.onUpdate.Add(this, [&](Action& sender) {
        EXPECT_EQ(&sender, &action);
        ++raised;
    });
    // Pairs of commands made and events expected: three commands still raise one event, and an
    // empty answer raises none.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {3, 1}};
    for (auto [made, expected] : cases) {
        raised = 0;
        action.make = made;
        EXPECT_EQ(action.GetCommands(true, false).size(), static_cast<size_t>(made));
        EXPECT_EQ(raised, expected) << made << " commands";
    }
}

class RecordingEvent : public ActionEvent {
public:
    void OnActionUpdate(Action& caller) override { callers.push_back(&caller); }
    std::vector<Action*> callers;
};

TEST_F(CounterTest, ActionEventHearsTheActionOnItsOwnObjectFromTheFirstFrameOn) {
    host::GameObject& object = scene.NewObject("machine");
    auto& action = object.AddComponent<CountingAction>();
    auto& event = object.AddComponent<RecordingEvent>();
    action.make = 2;
    action.GetCommands(true, false);
    EXPECT_TRUE(event.callers.empty()) << "not subscribed before its first frame";
    Frame();
    action.GetCommands(true, false);
    action.make = 0;
    action.GetCommands(true, false);
    // Of the three calls so far, the first came before the subscription and the third made
    // nothing, so just the second is heard.
    EXPECT_EQ(event.callers, (std::vector<Action*>{&action}));
    scene.Destroy(event);
    Frame();
    // The hook is destroyed by now, so from here on the test asks the action and leaves event
    // alone.
    action.make = 1;
    EXPECT_EQ(action.GetCommands(true, false).size(), 1u) << "a destroyed hook is no longer called";
}

}  // namespace
}  // namespace annelid::testing
