#pragma once

#include "host/core/registry.h"

namespace annelid {

// Registers the menu component types. Idempotent.
void RegisterUIComponents(host::ComponentRegistry& registry);

}  // namespace annelid
