/*
 * Runs each phase over the whole list of owned commands before the caller starts the next. Running
 * goes front to back and undoing back to front, since a later command may build on an earlier one.
 * The add methods drop nulls, which the phase loops rely on.
 */
#include "commands/command_batch.h"

#include <algorithm>

namespace annelid {

void CommandBatch::AddCommand(std::unique_ptr<Command> command) {
    if (command)
        commands.push_back(std::move(command));
}

void CommandBatch::AddCommands(CommandList list) {
    if (commands.empty()) {
        // The usual case, a fresh batch: the list becomes it, nulls left out.
        commands = std::move(list);
        std::erase(commands, nullptr);
        return;
    }
    commands.reserve(commands.size() + list.size());
    for (auto& command : list)
        AddCommand(std::move(command));
}

// Matches by address and destroys the command, so the caller's reference is dead afterwards.
void CommandBatch::RemoveCommand(const Command& command) {
    std::erase_if(commands, [&](const std::unique_ptr<Command>& c) { return c.get() == &command; });
}

void CommandBatch::Prepare() {
    for (auto& c : commands)
        c->Prepare();
}

void CommandBatch::Execute() {
    for (auto& c : commands)
        c->Execute();
}

void CommandBatch::Done() {
    for (auto& c : commands)
        c->Done();
}

void CommandBatch::Unexecute() {
    for (auto it = commands.rbegin(); it != commands.rend(); ++it)
        (*it)->Unexecute();
}

// Undo has no separate phase in Command for this: it calls Done, in reverse.
void CommandBatch::UnDone() {
    for (auto it = commands.rbegin(); it != commands.rend(); ++it)
        (*it)->Done();
}

std::string CommandBatch::ToString() const {
    std::string text;
    for (const auto& c : commands)
        text += c->ToString() + " ; ";
    return text;
}

}  // namespace annelid
