/*
 * Enters the game-state manager in a component registry under its class name.
 */
#include "flow/register_flow_components.h"

#include "flow/game_state.h"

namespace annelid {

void RegisterFlowComponents(host::ComponentRegistry& registry) {
    registry.Add<GameStateManager>("GameStateManager");
}

}  // namespace annelid
