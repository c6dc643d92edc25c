#pragma once

#include "commands/command.h"

namespace annelid {

// What a node asks of each action that hangs on it. The actions implement it; the
// network needs nothing else from them, so it does not depend on their area.
class IPoweredAction {
public:
    virtual ~IPoweredAction() = default;
    // The commands for the node's state in this evaluation; `isPowered` already has
    // the node's `isActionInverted` applied, `wasPowered` is the state before it.
    virtual CommandList GetCommands(bool isPowered, bool wasPowered) = 0;
};

}  // namespace annelid
