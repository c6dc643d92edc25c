#pragma once

#include "host/core/registry.h"

namespace annelid {

// Registers GlobalInput and the keyboard, mouse, touch and scripted-move updaters with the
// execution orders that make input frame-scoped. Idempotent.
void RegisterInputComponents(host::ComponentRegistry& registry);

}  // namespace annelid
