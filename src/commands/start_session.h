#pragma once

#include "commands/executor.h"
#include "host/core/game_object.h"
#include "world/world.h"

namespace annelid {

// Records the level's start state: one snapshot command from every command
// generator under `levelRoot` (hierarchy order), as one batch that is not run,
// made the executor's start session. Run after the entities are registered and
// the worms linked.
void BuildStartSession(host::GameObject& levelRoot, World& world, Executor& executor);

}  // namespace annelid
