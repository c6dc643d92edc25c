#pragma once

#include "host/core/registry.h"

namespace annelid {

// Registers the tween library's component types. Idempotent.
void RegisterTweenComponents(host::ComponentRegistry& registry);

}  // namespace annelid
