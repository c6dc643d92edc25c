#pragma once

#include "host/core/registry.h"

namespace annelid {

// Registers the world map's component types (slots, the slot chooser, the planet). Idempotent.
void RegisterProgressionComponents(host::ComponentRegistry& registry);

}  // namespace annelid
