/*
 * Makes a game object active once the achievement in id is unlocked: inactive from Awake, set from
 * the manager's state in OnInitialized, switched on by OnUnlock.
 */
#include "achievements/achievement_active_listener.h"

#include "achievements/achievement_manager.h"
#include "host/core/game_object.h"

namespace annelid {

void AchievementActiveListener::Awake() {
    gameObject().SetActive(false);
    AchievementManager::AddListener(*this);
}

void AchievementActiveListener::OnDestroy() {
    // Undoes the registration in Awake, so the manager does not keep a destroyed listener.
    AchievementManager::RemoveListener(*this);
}

void AchievementActiveListener::OnInitialized() {
    gameObject().SetActive(AchievementManager::IsUnlocked(id));
}

void AchievementActiveListener::OnUnlock(Achievement x) {
    if (x == id)
        gameObject().SetActive(true);
}

}  // namespace annelid
