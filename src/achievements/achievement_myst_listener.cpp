/*
 * Drives a level slot's unlocked flag from one achievement, refreshing the slot's lock state after
 * each change.
 */
#include "achievements/achievement_myst_listener.h"

#include "achievements/achievement_manager.h"
#include "progression/level_slot.h"

namespace annelid {

void AchievementMystListener::Describe(host::ComponentFields<AchievementMystListener>& f) {
    f.Field("id", &AchievementMystListener::id).Field("levelSlot", &AchievementMystListener::levelSlot);
}

void AchievementMystListener::Awake() {
    // Locks the slot before joining, so it starts closed unless complete; OnInitialized later
    // applies the manager's real answer.
    Activate(false);
    AchievementManager::AddListener(*this);
}

void AchievementMystListener::OnDestroy() {
    AchievementManager::RemoveListener(*this);
}

void AchievementMystListener::Activate(bool status) {
    if (!levelSlot)
        return;
    // Completion wins over the achievement, so a reset cannot close a finished slot.
    levelSlot->info->unlocked = status || levelSlot->info->complete;
    levelSlot->UpdateLockState();
}

void AchievementMystListener::OnInitialized() {
    Activate(AchievementManager::IsUnlocked(id));
}

void AchievementMystListener::OnUnlock(Achievement x) {
    if (x == id)
        Activate(true);
}

}  // namespace annelid
