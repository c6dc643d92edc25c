/*
 * Registers the power types first, then one action of its own under its string name.
 */
#include "actions/register_action_components.h"

#include "actions/action_complete.h"
#include "power/register_power_components.h"

namespace annelid {

void RegisterActionComponents(host::ComponentRegistry& registry) {
    RegisterPowerComponents(registry);
    registry.Add<ActionComplete>("ActionComplete");
}

}  // namespace annelid
