#pragma once

#include "host/core/registry.h"

namespace annelid {

// Registers the achievement manager, its listeners and the slot hooks. Idempotent.
void RegisterAchievementComponents(host::ComponentRegistry& registry);

}  // namespace annelid
