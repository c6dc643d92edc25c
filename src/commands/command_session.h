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

private:
    void Run(CommandBatch& batch);
};

}  // namespace annelid
