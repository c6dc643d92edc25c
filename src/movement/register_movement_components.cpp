/*
 * Ties the movement component types to their registry names, after the types that
 * RegisterCommandComponents adds. MovementController and InputController are abstract and have no
 * entry; a new concrete controller needs its own line here.
 */
#include "movement/register_movement_components.h"

#include "commands/register_command_components.h"
#include "movement/movement_controller_retriever.h"
#include "movement/pushable_controller.h"
#include "movement/worm_controller.h"

namespace annelid {

void RegisterMovementComponents(host::ComponentRegistry& registry) {
    RegisterCommandComponents(registry);
    registry.Add<MovementControllerRetriever>("MovementControllerRetriever");
    registry.Add<MovementControllerRetrieverWorm>("MovementControllerRetrieverWorm");
    registry.Add<WormController>("WormController");
    registry.Add<PushableController>("PushableController");
    registry.Add<PushableWormPartController>("PushableWormPartController");
}

}  // namespace annelid
