/*
 * Adds the manager, its four listeners and the two slot hooks to the registry, each under its own
 * class name. The names are separate string literals, so renaming a class leaves its registered
 * name as it was. Controllers are absent because they are not components.
 */
#include "achievements/register_achievement_components.h"

#include "achievements/achievement_active_listener.h"
#include "achievements/achievement_listener_debug.h"
#include "achievements/achievement_manager.h"
#include "achievements/achievement_multi_listener.h"
#include "achievements/achievement_myst_listener.h"
#include "achievements/slot_achievement_hooks.h"

namespace annelid {

void RegisterAchievementComponents(host::ComponentRegistry& registry) {
    registry.Add<AchievementManager>("AchievementManager");
    registry.Add<AchievementActiveListener>("AchievementActiveListener");
    registry.Add<AchievementMultiListener>("AchievementMultiListener");
    registry.Add<AchievementMystListener>("AchievementMystListener");
    registry.Add<AchievementListenerDebug>("AchievementListenerDebug");
    registry.Add<LevelSlotOperatorAchievement>("LevelSlotOperatorAchievement");
    registry.Add<LevelUnlock>("LevelUnlock");
}

}  // namespace annelid
