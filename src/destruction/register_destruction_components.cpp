/*
 * Maps type names to the component classes of this module, so that a registry can find them by
 * name. The powered actions go in first, through their own function; the destruction types follow
 * under their class names.
 */
#include "destruction/register_destruction_components.h"

#include "actions/register_action_components_powered.h"
#include "destruction/action_bomb.h"
#include "destruction/action_laser.h"
#include "destruction/entity_destructible.h"
#include "destruction/entity_subdivide_destructible.h"

namespace annelid {

void RegisterDestructionComponents(host::ComponentRegistry& registry) {
    RegisterPoweredActionComponents(registry);
    registry.Add<ActionBomb>("ActionBomb");
    registry.Add<ActionLaser>("ActionLaser");
    registry.Add<LaserCommandGenerator>("LaserCommandGenerator");
    registry.Add<EntityDestructible>("EntityDestructible");
    registry.Add<WormDestructible>("WormDestructible");
    registry.Add<EntitySubdivideDestructible>("EntitySubdivideDestructible");
}

}  // namespace annelid
