#pragma once

#include "host/core/registry.h"

namespace annelid {

// Registers the movement controllers and retrievers (and the world's and the
// command generators' types). Idempotent.
void RegisterMovementComponents(host::ComponentRegistry& registry);

}  // namespace annelid
