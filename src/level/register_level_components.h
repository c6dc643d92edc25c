#pragma once

#include "host/core/registry.h"

namespace annelid {

// Registers everything a level file builds and the level loop with its input
// (and the types they build on). Idempotent.
void RegisterLevelComponents(host::ComponentRegistry& registry);

}  // namespace annelid
