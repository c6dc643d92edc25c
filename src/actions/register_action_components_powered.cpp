/*
 * Fills the registry with the movement and power types first, then with the powered actions and
 * the command generators that go with them. The strings are the names the types are registered
 * under, and they match the class names.
 */
#include "actions/register_action_components_powered.h"

#include "actions/action_add_body.h"
#include "actions/action_count.h"
#include "actions/action_expand.h"
#include "actions/action_push_bodies.h"
#include "movement/register_movement_components.h"
#include "power/register_power_components.h"

namespace annelid {

void RegisterPoweredActionComponents(host::ComponentRegistry& registry) {
    RegisterMovementComponents(registry);
    RegisterPowerComponents(registry);
    registry.Add<ActionAddBody>("ActionAddBody");
    registry.Add<ActionCount>("ActionCount");
    registry.Add<CounterCommandGenerator>("CounterCommandGenerator");
    registry.Add<ActionExpand>("ActionExpand");
    registry.Add<ActionPushBodies>("ActionPushBodies");
    registry.Add<PistonCommandGenerator>("PistonCommandGenerator");
}

}  // namespace annelid
