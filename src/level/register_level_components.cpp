#include "level/register_level_components.h"

#include "actions/register_action_components.h"
#include "actions/register_action_components_powered.h"
#include "destruction/register_destruction_components.h"
#include "input/register_input_components.h"
#include "level/level_manager.h"
#include "level/world_handler.h"
#include "movement/register_movement_components.h"

namespace annelid {

void RegisterLevelComponents(host::ComponentRegistry& registry) {
    RegisterMovementComponents(registry);
    RegisterActionComponents(registry);
    RegisterPoweredActionComponents(registry);
    RegisterDestructionComponents(registry);
    RegisterInputComponents(registry);
    registry.Add<WorldHandler>("WorldHandler");
    registry.Add<LevelManager>("LevelManager");
}

}  // namespace annelid
