#pragma once

#include "host/core/registry.h"

namespace annelid {

// Registers the motion, machine and creature animations, the clip player and
// the silent sound player. Presentation runs after the game's own steps
// (kAnimationOrder). Idempotent.
void RegisterAnimationComponents(host::ComponentRegistry& registry);

}  // namespace annelid
