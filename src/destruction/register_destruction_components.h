#pragma once

#include "host/core/registry.h"

namespace annelid {

// Registers the bombs, destroying lasers and destructibles (and what they build
// on). Idempotent.
void RegisterDestructionComponents(host::ComponentRegistry& registry);

}  // namespace annelid
