/*
 * Adds the world's component types to the registry. Each string is written out apart from its
 * type, so renaming a class does not change its registered name.
 */
#include "world/register_world_components.h"

#include "world/head.h"
#include "world/world_holder.h"
#include "world/worm_start.h"

namespace annelid {

void RegisterWorldComponents(host::ComponentRegistry& registry) {
    registry.Add<Entity>("Entity");
    registry.Add<EndPoint>("EndPoint");
    registry.Add<Machine>("Machine");
    registry.Add<Worm>("Worm");
    registry.Add<Body>("Body");
    registry.Add<Head>("Head");
    registry.Add<WormStart>("WormStart");
    registry.Add<WorldHolder>("WorldHolder");
}

}  // namespace annelid
