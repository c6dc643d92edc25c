#pragma once

#include "host/core/registry.h"

namespace annelid {

// Registers the powered actions (and the power network's types). Idempotent.
void RegisterActionComponents(host::ComponentRegistry& registry);

}  // namespace annelid
