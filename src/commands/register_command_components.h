#pragma once

#include "host/core/registry.h"

namespace annelid {

// Registers the command generators (and the world's types). Idempotent.
void RegisterCommandComponents(host::ComponentRegistry& registry);

}  // namespace annelid
