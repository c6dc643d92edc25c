#pragma once

#include "actions/action.h"
#include "commands/command_generator.h"
#include "power/power_counter.h"
#include "world/world.h"

namespace annelid {

// The counter's own action: the counter steps while power propagates, and this
// records each step so that undo can put the earlier count back.
class ActionCount : public Action {
public:
    PowerCounter* counter = nullptr;
    World* world = nullptr;

    static void Describe(host::ComponentFields<ActionCount>& f) { Action::Describe(f); }

protected:
    void OnStart() override;
    CommandList OnGetCommands(bool isPowered, bool wasPowered) override;
};

// Snapshots the counter on its object for the level start.
class CounterCommandGenerator : public CommandGenerator {
public:
    std::unique_ptr<Command> RetrieveCommand(World& world) override;
};

}  // namespace annelid
