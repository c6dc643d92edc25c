#include "actions/action_count.h"

#include "actions/counter_state_command.h"
#include "actions/level_world.h"
#include "host/core/game_object.h"

namespace annelid {

void ActionCount::OnStart() {
    world = FindLevelWorld(*this);
    counter = gameObject().GetComponent<PowerCounter>();
}

// An inverted counter, one whose action is inverted and an inverted source all
// step unpowered, so the record follows the step, not the power the action sees.
CommandList ActionCount::OnGetCommands(bool, bool) {
    CommandList commands;
    if (counter && world && counter->TakeStepToRecord())
        commands.push_back(std::make_unique<CounterStateCommand>(*world, *counter, false));
    return commands;
}

std::unique_ptr<Command> CounterCommandGenerator::RetrieveCommand(World& world) {
    auto* counter = gameObject().GetComponent<PowerCounter>();
    if (!counter)
        return nullptr;
    // The flag is true here and false in ActionCount, which tells the snapshot from a step.
    return std::make_unique<CounterStateCommand>(world, *counter, true);
}

}  // namespace annelid
