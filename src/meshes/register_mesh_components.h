#pragma once

#include "host/core/registry.h"

namespace annelid {

// The procedural mesh, state style and look components.
void RegisterMeshComponents(host::ComponentRegistry& registry);

}  // namespace annelid
