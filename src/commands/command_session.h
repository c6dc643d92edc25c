#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "commands/command_batch.h"

namespace annelid {

// Everything that follows from one player move: the move's batch, then one batch
// per wave of reactions. It is run batch by batch and stored as one undo step.
class CommandSession {
public:
    std::vector<CommandBatch> batches;
    // The first batch that has not run yet.
    int32_t i = 0;

    size_t Count() const { return batches.size(); }

    // Appends the batch and runs it at once.
    void AddBatch(CommandBatch batch);
    // The next three append without running.
    void AddCommandBatch(CommandBatch batch);
    void AddBatches(std::vector<CommandBatch> list);
    void AddCommandsToNewBatch(CommandList commands);
    // A batch of the one command; a null command makes an empty batch.
    void AddCommandToNewBatch(std::unique_ptr<Command> command);
    // Into the last batch; a session without batches starts one.
    void AddCommandsToLastBatch(CommandList commands);
    // Null when the session has no batch.
    CommandBatch* GetLastBatch();

    void CommitLastBatch();
    // Runs batch `i`; does nothing once every batch has run.
    void ExecuteFirstRemaingBatch();
    // Every batch has run, and there is at least one.
    bool DoneExecuting() const;

    void Prepare();
    void Execute();
    void Done();
    // Last batch first, each batch last command first.
    void Unexecute();
    void UnDone();

    std::string ToString() const;

    // Destroys every batch (and so every command) and starts over with none run,
    // keeping a few emptied command lists for the single-command batches to come.
    void Recycle();

private:
    void Run(CommandBatch& batch);

    // Emptied command lists that still hold their memory: a reused session
    // fills its single-command batches without allocating.
    static constexpr size_t kSpareLists = 4;
    std::vector<CommandList> spareLists_;
};

}  // namespace annelid
