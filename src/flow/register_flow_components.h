#pragma once

#include "host/core/registry.h"

namespace annelid {

// Registers the game-flow component types. Idempotent.
void RegisterFlowComponents(host::ComponentRegistry& registry);

}  // namespace annelid
