#pragma once

#include "host/core/registry.h"

namespace annelid {

// Registers the power network's component types (and the command and world
// types they build on). Idempotent.
void RegisterPowerComponents(host::ComponentRegistry& registry);

}  // namespace annelid
