#pragma once

#include "host/core/registry.h"

namespace annelid {

// Registers the options and statistics component types. Idempotent.
void RegisterPersistenceComponents(host::ComponentRegistry& registry);

}  // namespace annelid
