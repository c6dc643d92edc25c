#pragma once

#include "host/core/registry.h"

namespace annelid {

// Registers the world's component types with their authored fields. Idempotent.
void RegisterWorldComponents(host::ComponentRegistry& registry);

}  // namespace annelid
