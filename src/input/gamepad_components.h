#pragma once

#include "host/core/registry.h"

namespace annelid {

// Registers the two gamepad updaters (GamepadUpdater, XInputUpdater) with the
// updaters' execution order. Idempotent; call it next to RegisterInputComponents.
void RegisterGamepadComponents(host::ComponentRegistry& registry);

}  // namespace annelid
