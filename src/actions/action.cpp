/*
 * Wraps the subclass hooks: the action joins its node before OnStart, and onUpdate runs before the
 * commands are returned.
 */
#include "actions/action.h"

namespace annelid {

void Action::Start() {
    if (transmitter)
        transmitter->AddAction(*this);
    OnStart();
}

CommandList Action::GetCommands(bool isPowered, bool wasPowered) {
    CommandList commands = OnGetCommands(isPowered, wasPowered);
    if (!commands.empty() && !onUpdate.Empty())
        onUpdate(*this);
    return commands;
}

}  // namespace annelid
