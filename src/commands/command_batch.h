#pragma once

#include <cstddef>
#include <string>

#include "commands/command.h"

namespace annelid {

// Changes that happen together, in one visible step.
class CommandBatch {
public:
    CommandList commands;

    size_t Count() const { return commands.size(); }

    void AddCommand(std::unique_ptr<Command> command);
    void AddCommands(CommandList list);
    void RemoveCommand(const Command& command);

    void Prepare();
    void Execute();
    void Done();
    // Last command first.
    void Unexecute();
    void UnDone();

    std::string ToString() const;
};

}  // namespace annelid
