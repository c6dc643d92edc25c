/*
 * Adds the options component and the two statistics components to the registry, each under a
 * string equal to its class name.
 */
#include "persistence/register_persistence_components.h"

#include "persistence/game_global_options.h"
#include "persistence/statistics_manager.h"
#include "persistence/statistics_unlocker.h"

namespace annelid {

void RegisterPersistenceComponents(host::ComponentRegistry& registry) {
    registry.Add<GameGlobalOptions>("GameGlobalOptions");
    registry.Add<StatisticsManager>("StatisticsManager");
    registry.Add<StatisticsUnlocker>("StatisticsUnlocker");
}

}  // namespace annelid
