/*
 * Registers the world's types first, then the two command generators, each under its class name.
 */
#include "commands/register_command_components.h"

#include "commands/command_generator.h"
#include "world/register_world_components.h"

namespace annelid {

void RegisterCommandComponents(host::ComponentRegistry& registry) {
    RegisterWorldComponents(registry);
    registry.Add<EntityCommandGenerator>("EntityCommandGenerator");
    registry.Add<WormCommandGenerator>("WormCommandGenerator");
}

}  // namespace annelid
