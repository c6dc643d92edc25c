/*
 * Logs achievement news as a plain listener that joins the manager in Start and leaves in
 * OnDestroy.
 */
#include "achievements/achievement_listener_debug.h"

#include "achievements/achievement_manager.h"
#include "persistence/record_file/notices.h"

namespace annelid {

void AchievementListenerDebug::Start() {
    AchievementManager::AddListener(*this);
    registered_ = true;
}

void AchievementListenerDebug::OnDestroy() {
    // An object destroyed before its Start has run never joined, so there is nothing to remove.
    if (registered_)
        AchievementManager::RemoveListener(*this);
}

void AchievementListenerDebug::OnInitialized() {
    Notices::Log("Achievements Initialized");
}

void AchievementListenerDebug::OnUnlock(Achievement id) {
    Notices::Log("UNLOCKED " + AchievementName(id));
}

}  // namespace annelid
