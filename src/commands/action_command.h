#pragma once

#include <functional>

#include "commands/command.h"

namespace annelid {

// A command made of two callbacks; the level loop restores the head selection with it.
class ActionCommand : public Command {
public:
    // Either callback may be empty; an empty one is skipped.
    ActionCommand(std::function<void()> execute, std::function<void()> unexecute)
        : after(std::move(execute)), before(std::move(unexecute)) {}

    std::function<void()> after;
    std::function<void()> before;

    void Prepare() override {}
    void Execute() override {
        if (after)
            after();
    }
    void Unexecute() override {
        if (before)
            before();
    }
    void Done() override {}
    std::string_view TypeName() const override { return "ActionCommand"; }
};

}  // namespace annelid
