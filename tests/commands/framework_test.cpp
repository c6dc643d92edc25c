#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commands/action_command.h"
#include "commands/executor.h"

namespace annelid::testing {
namespace {

// Writes every phase it runs into a shared log.
class Logged : public Command {
public:
    Logged(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(&log) {}
    void Prepare() override { log_->push_back(name_ + ".Prepare"); }
    void Execute() override { log_->push_back(name_ + ".Execute"); }
    void Unexecute() override { log_->push_back(name_ + ".Unexecute"); }
    void Done() override { log_->push_back(name_ + ".Done"); }
    // The view points into this command's own name, so it is valid only while the command lives.
    std::string_view TypeName() const override { return name_; }

private:
    std::string name_;
    std::vector<std::string>* log_;
};

class Framework : public ::testing::Test {
protected:
    CommandList Commands(std::initializer_list<const char*> names) {
        CommandList list;
        for (const char* n : names)
            list.push_back(std::make_unique<Logged>(n, log));
        return list;
    }
    CommandBatch Batch(std::initializer_list<const char*> names) {
        CommandBatch batch;
        batch.AddCommands(Commands(names));
        return batch;
    }
    // The batches are only queued here: nothing has run and the log stays untouched until a test
    // executes them.
    std::unique_ptr<CommandSession> Session(
        std::initializer_list<std::initializer_list<const char*>> batches) {
        auto session = executor.GetNewSession();
        for (auto names : batches)
            session->AddCommandBatch(Batch(names));
        return session;
    }

    // Declared before the executor so that it outlives the commands the executor still holds,
    // which keep a pointer to it.
    std::vector<std::string> log;
    Executor executor;
};

TEST_F(Framework, BatchRunsEachPhaseForAllCommandsAndUndoesBackward) {
    auto session = executor.GetNewSession();
    // AddBatch runs the batch straight away, unlike AddCommandBatch, which queues it.
    session->AddBatch(Batch({"A", "B"}));
    EXPECT_EQ(log, (std::vector<std::string>{"A.Prepare", "B.Prepare", "A.Execute", "B.Execute", "A.Done",
                                             "B.Done"}));
    // The bottom session can't be undone, so an empty one is stored first to make the real one
    // undoable.
    executor.StoreSession(Session({}));
    executor.StoreSession(std::move(session));
    log.clear();
    ASSERT_TRUE(executor.UnexecuteLastSession());
    // Only Unexecute and Done go backward; Prepare keeps the forward order even in an undo.
    EXPECT_EQ(log, (std::vector<std::string>{"A.Prepare", "B.Prepare", "B.Unexecute", "A.Unexecute", "B.Done",
                                             "A.Done"}));
}

TEST_F(Framework, SessionOfSeveralBatchesUndoesAsOneStepLastBatchFirst) {
    auto session = Session({{"A"}, {"B", "C"}});
    session->ExecuteFirstRemaingBatch();
    session->ExecuteFirstRemaingBatch();
    executor.StoreSession(Session({}));
    executor.StoreSession(std::move(session));
    log.clear();
    ASSERT_TRUE(executor.UnexecuteLastSession());
    // The phases span the whole session: A, B and C from both batches are prepared before the
    // first Unexecute, so no batch is taken back while another is still unprepared.
    EXPECT_EQ(log, (std::vector<std::string>{"A.Prepare", "B.Prepare", "C.Prepare", "C.Unexecute",
                                             "B.Unexecute", "A.Unexecute", "C.Done", "B.Done", "A.Done"}));
    EXPECT_EQ(executor.sessions.size(), 1u);
}

TEST_F(Framework, SessionAfterAnUndoStartsEmptyAndRunsItsOwnBatchesFromTheFirst) {
    auto played = Session({{"A"}, {"B"}});
    played->ExecuteFirstRemaingBatch();
    played->ExecuteFirstRemaingBatch();
    executor.StoreSession(Session({}));
    executor.StoreSession(std::move(played));
    ASSERT_TRUE(executor.UnexecuteLastSession());

    auto next = executor.GetNewSession();
    EXPECT_EQ(next->Count(), 0u);
    EXPECT_EQ(next->i, 0);
    // Having no batches doesn't count as done, although the index already equals the count of 0.
    EXPECT_FALSE(next->DoneExecuting());
    next->AddCommandBatch(Batch({"C"}));
    log.clear();
    next->ExecuteFirstRemaingBatch();
    EXPECT_EQ(log, (std::vector<std::string>{"C.Prepare", "C.Execute", "C.Done"}));
    EXPECT_TRUE(next->DoneExecuting());
}

// Counts its destruction: a session taken back must not keep its commands alive.
class Counted : public Command {
public:
    // The counter belongs to the test and must outlive the command, since the destructor writes to
    // it.
    explicit Counted(int& destroyed) : destroyed_(&destroyed) {}
    ~Counted() override { ++*destroyed_; }
    void Prepare() override {}
    void Execute() override {}
    void Unexecute() override {}
    void Done() override {}
    std::string_view TypeName() const override { return "Counted"; }

private:
    int* destroyed_;
};

TEST_F(Framework, EverySessionUndoneOrGivenBackComesBackEmptyWithItsCommandsGone) {
    int destroyed = 0;
    executor.StoreSession(Session({}));
    for (int k = 0; k < 3; ++k) {
        auto session = executor.GetNewSession();
        session->AddCommandToNewBatch(std::make_unique<Counted>(destroyed));
        session->AddCommandToNewBatch(std::make_unique<Counted>(destroyed));
        session->CommitLastBatch();
        executor.StoreSession(std::move(session));
    }
    ASSERT_TRUE(executor.UnexecuteLastSession());
    ASSERT_TRUE(executor.UnexecuteLastSession());
    auto unused = executor.GetNewSession();
    unused->AddCommandToNewBatch(std::make_unique<Counted>(destroyed));
    executor.GiveBack(std::move(unused));
    // Two undone sessions of two commands each make 4, and the unused one adds 1. The session
    // still stored keeps its two commands alive.
    EXPECT_EQ(destroyed, 5);

    // Three sessions were handed back above, two by undo and one by GiveBack, so three are taken
    // to see that none brings old batches or an old index with it.
    for (int k = 0; k < 3; ++k) {
        auto session = executor.GetNewSession();
        EXPECT_EQ(session->Count(), 0u);
        EXPECT_EQ(session->i, 0);
        // A null command still opens a batch but isn't stored in it, giving two batches of which
        // the first is empty. Committing the last one then runs just the logged command.
        session->AddCommandToNewBatch(nullptr);
        session->AddCommandToNewBatch(std::make_unique<Logged>("S" + std::to_string(k), log));
        ASSERT_EQ(session->Count(), 2u);
        EXPECT_EQ(session->batches[0].Count(), 0u);
        log.clear();
        session->CommitLastBatch();
        const std::string name = "S" + std::to_string(k);
        EXPECT_EQ(log, (std::vector<std::string>{name + ".Prepare", name + ".Execute", name + ".Done"}));
    }
}

TEST_F(Framework, SessionIsDoneOnlyWhenEveryBatchRanAndItHasOne) {
    auto empty = executor.GetNewSession();
    EXPECT_FALSE(empty->DoneExecuting());

    auto session = Session({{"X"}, {"Y"}});
    session->ExecuteFirstRemaingBatch();
    EXPECT_FALSE(session->DoneExecuting());
    session->ExecuteFirstRemaingBatch();
    EXPECT_TRUE(session->DoneExecuting());
    // The index names the next batch to run, so after two batches it is 2, and a further call
    // finds nothing to run and leaves it there.
    EXPECT_EQ(session->i, 2);

    log.clear();
    session->ExecuteFirstRemaingBatch();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(session->i, 2);
}

TEST_F(Framework, AppendingRunsOnlyWhatIsCommitted) {
    auto session = executor.GetNewSession();
    EXPECT_EQ(session->GetLastBatch(), nullptr);
    session->CommitLastBatch();
    // With no batch to append to, this opens the first one. B opens the second, C arrives as the
    // third, and D joins C, which makes three batches with two commands in the last.
    session->AddCommandsToLastBatch(Commands({"A"}));
    session->AddCommandsToNewBatch(Commands({"B"}));
    std::vector<CommandBatch> more;
    more.push_back(Batch({"C"}));
    session->AddBatches(std::move(more));
    session->AddCommandsToLastBatch(Commands({"D"}));
    EXPECT_TRUE(log.empty());
    ASSERT_EQ(session->Count(), 3u);
    EXPECT_EQ(session->GetLastBatch()->Count(), 2u);

    session->CommitLastBatch();
    // A and B were queued but never committed, so they don't appear.
    EXPECT_EQ(log, (std::vector<std::string>{"C.Prepare", "D.Prepare", "C.Execute", "D.Execute", "C.Done",
                                             "D.Done"}));
    EXPECT_EQ(session->i, 1);
}

// Undo needs at least two stored sessions: with none or one it returns false, runs no phase and
// leaves the history alone.
TEST_F(Framework, BottomSessionIsNeverUndone) {
    EXPECT_FALSE(executor.UnexecuteLastSession());
    executor.StoreSession(Session({{"Bottom"}}));
    EXPECT_FALSE(executor.UnexecuteLastSession());
    EXPECT_EQ(executor.sessions.size(), 1u);
    EXPECT_TRUE(log.empty());

    executor.StoreSession(Session({{"Top"}}));
    EXPECT_TRUE(executor.UnexecuteLastSession());
    EXPECT_EQ(executor.sessions.size(), 1u);
    EXPECT_EQ(log.front(), "Top.Prepare");
    EXPECT_FALSE(executor.UnexecuteLastSession());
}

TEST_F(Framework, ResetEmptiesTheHistoryThenRunsTheStartSessionPhaseByPhase) {
    executor.StoreSession(Session({{"Old"}}));
    // Without a start session a reset just drops the history. Old sessions are discarded, not
    // undone, which is why the log stays empty.
    executor.ResetSessions();
    EXPECT_TRUE(executor.sessions.empty());
    EXPECT_TRUE(log.empty());

    executor.StoreSession(Session({{"Old"}}));
    executor.SetStartSession(Session({{"A", "B"}, {"C"}}));
    executor.ResetSessions();
    EXPECT_TRUE(executor.sessions.empty());
    // As in an undo, the phases span all batches, but here each one goes forward: C is prepared
    // before A executes.
    EXPECT_EQ(log, (std::vector<std::string>{"A.Prepare", "B.Prepare", "C.Prepare", "A.Execute", "B.Execute",
                                             "C.Execute", "A.Done", "B.Done", "C.Done"}));

    // Unlike a reset, Clear also drops the start session.
    executor.Clear();
    EXPECT_EQ(executor.start, nullptr);
}

TEST_F(Framework, DebuggingTextListsSessionsFromTheTop) {
    EXPECT_EQ(executor.ToString(), "empty");
    CommandBatch batch = Batch({"A", "B"});
    EXPECT_EQ(batch.ToString(), "A ; B ; ");
    auto first = Session({{"A", "B"}, {"C"}});
    // Each command is followed by " ; " and each batch by one more space, hence the double spaces.
    // The closing bracket comes once, after the last batch, and a session without batches gives an
    // empty text.
    EXPECT_EQ(first->ToString(), "Batch 0[A ; B ;  Batch 1[C ;  ]");
    EXPECT_EQ(executor.GetNewSession()->ToString(), "");
    executor.StoreSession(std::move(first));
    executor.StoreSession(Session({{"D"}}));
    // Numbering starts at the top, so the session stored last is Session 0.
    EXPECT_EQ(executor.ToString(),
              "Session 0:\nBatch 0[D ;  ]\nSession 1:\nBatch 0[A ; B ;  Batch 1[C ;  ]\n");
}

TEST_F(Framework, DebuggingTextIsWrittenOnlyWithTheFlag) {
    std::vector<std::string> out;
    // The view is copied into a string, since it need not stay valid after the callback returns.
    executor.debugOutput = [&](std::string_view text) { out.emplace_back(text); };
    executor.StoreSession(Session({{"A"}}));
    executor.StoreSession(Session({{"B"}}));
    executor.UnexecuteLastSession();
    // Setting the callback isn't enough: it is called only while the debug flag is on.
    EXPECT_TRUE(out.empty());

    executor.debug = true;
    executor.StoreSession(Session({{"C"}}));
    executor.UnexecuteLastSession();
    EXPECT_EQ(out, (std::vector<std::string>{"Stored: Batch 0[C ;  ]\n", "Undone: Batch 0[C ;  ]\n"}));
}

TEST_F(Framework, ActionCommandRunsItsCallbacksAndSkipsMissingOnes) {
    int done = 0;
    int undone = 0;
    ActionCommand both([&] { ++done; }, [&] { ++undone; });
    // A null callback makes that direction do nothing, so executing this command leaves done at 1.
    ActionCommand onlyUndo(nullptr, [&] { ++undone; });
    both.Prepare();
    both.Execute();
    onlyUndo.Execute();
    both.Done();
    EXPECT_EQ(done, 1);
    onlyUndo.Unexecute();
    both.Unexecute();
    EXPECT_EQ(undone, 2);
    EXPECT_EQ(both.ToString(), "ActionCommand");
}

TEST_F(Framework, RemovedCommandNoLongerRuns) {
    CommandBatch batch = Batch({"A", "B"});
    // The command is picked out by reference, not by name. The null added next is ignored, which
    // leaves B alone in the batch.
    batch.RemoveCommand(*batch.commands.front());
    batch.AddCommand(nullptr);
    ASSERT_EQ(batch.Count(), 1u);
    batch.Execute();
    EXPECT_EQ(log, std::vector<std::string>{"B.Execute"});
}

}  // namespace
}  // namespace annelid::testing
