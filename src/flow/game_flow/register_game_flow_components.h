#pragma once

#include "host/core/registry.h"

namespace annelid {

// Registers the game manager, the cut-scenes and the level loaders. Idempotent.
void RegisterGameFlowComponents(host::ComponentRegistry& registry);

}  // namespace annelid
