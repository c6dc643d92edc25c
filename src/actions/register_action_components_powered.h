#pragma once

#include "host/core/registry.h"

namespace annelid {

// Registers the body spawner, counter step, expander and piston with their
// snapshot generators. Idempotent.
void RegisterPoweredActionComponents(host::ComponentRegistry& registry);

}  // namespace annelid
