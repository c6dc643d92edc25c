#pragma once

#include "host/core/registry.h"

namespace annelid {

// Registers the slot graph's component types. Idempotent.
void RegisterProgressionComponents(host::ComponentRegistry& registry);

}  // namespace annelid
