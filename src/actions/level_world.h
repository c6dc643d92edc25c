#pragma once

#include "host/core/component.h"
#include "world/world.h"

namespace annelid {

// The world of the level a component belongs to: the holder among its parents
// first, so a scene holding more than one level gives each machine its own,
// else the first holder in the scene; null when there is none.
World* FindLevelWorld(const host::Component& component);

}  // namespace annelid
