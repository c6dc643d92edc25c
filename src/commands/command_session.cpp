/*
 * Collects batches, runs them one after another and can undo the lot as a unit. Batches are
 * appended either run at once or left waiting, and `i` counts the runs, which makes it the index
 * of the next one only while batches run in order. The whole-session phases loop over every batch
 * and leave `i` alone, so a start session can be replayed. Recycle empties a session for reuse but
 * keeps its memory.
 */
#include "commands/command_session.h"

namespace annelid {

// Earlier batches must have run already: with two waiting and `i` at 0, this would run the third,
// set `i` to 1 and pass over batch 0.
void CommandSession::AddBatch(CommandBatch batch) {
    batches.push_back(std::move(batch));
    CommitLastBatch();
}

void CommandSession::AddCommandBatch(CommandBatch batch) {
    batches.push_back(std::move(batch));
}

void CommandSession::AddBatches(std::vector<CommandBatch> list) {
    for (auto& batch : list)
        batches.push_back(std::move(batch));
}

void CommandSession::AddCommandsToNewBatch(CommandList commands) {
    batches.emplace_back().AddCommands(std::move(commands));
}

void CommandSession::AddCommandToNewBatch(std::unique_ptr<Command> command) {
    CommandBatch& batch = batches.emplace_back();
    if (!spareLists_.empty()) {
        batch.commands = std::move(spareLists_.back());
        spareLists_.pop_back();
    }
    batch.AddCommand(std::move(command));
}

void CommandSession::AddCommandsToLastBatch(CommandList commands) {
    if (batches.empty())
        batches.emplace_back();
    batches.back().AddCommands(std::move(commands));
}

// The pointer is good only until the next append, which may move the batches.
CommandBatch* CommandSession::GetLastBatch() {
    return batches.empty() ? nullptr : &batches.back();
}

void CommandSession::CommitLastBatch() {
    if (batches.empty())
        return;
    Run(batches.back());
}

void CommandSession::ExecuteFirstRemaingBatch() {
    if (i < 0 || static_cast<size_t>(i) >= batches.size())
        return;
    Run(batches[static_cast<size_t>(i)]);
}

bool CommandSession::DoneExecuting() const {
    return !batches.empty() && static_cast<size_t>(i) == batches.size();
}

void CommandSession::Run(CommandBatch& batch) {
    batch.Prepare();
    batch.Execute();
    batch.Done();
    ++i;
}

void CommandSession::Prepare() {
    for (auto& b : batches)
        b.Prepare();
}

void CommandSession::Execute() {
    for (auto& b : batches)
        b.Execute();
}

void CommandSession::Done() {
    for (auto& b : batches)
        b.Done();
}

void CommandSession::Unexecute() {
    for (auto it = batches.rbegin(); it != batches.rend(); ++it)
        it->Unexecute();
}

void CommandSession::UnDone() {
    for (auto it = batches.rbegin(); it != batches.rend(); ++it)
        it->UnDone();
}

void CommandSession::Recycle() {
    for (CommandBatch& batch : batches) {
        // clear() destroys the commands but keeps the list's capacity, which is what makes it
        // worth saving as a spare.
        batch.commands.clear();
        // Most batches adopt the list they are given, so only a few spares are ever used.
        if (batch.commands.capacity() > 0 && spareLists_.size() < kSpareLists)
            spareLists_.push_back(std::move(batch.commands));
    }
    batches.clear();
    i = 0;
}

std::string CommandSession::ToString() const {
    std::string text;
    for (size_t k = 0; k < batches.size(); ++k) {
        text += "Batch " + std::to_string(k) + "[" + batches[k].ToString() + " ";
    }
    if (!batches.empty())
        text += "]";
    return text;
}

}  // namespace annelid
