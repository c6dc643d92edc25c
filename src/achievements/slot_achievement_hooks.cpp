/*
 * Turns the completion of a level slot into an achievement unlock, by operator override or by
 * direct subscription.
 */
#include "achievements/slot_achievement_hooks.h"

#include "achievements/achievement_manager.h"
#include "host/core/game_object.h"
#include "progression/level_slot.h"

namespace annelid {

void LevelSlotOperatorAchievement::OnComplete() {
    AchievementManager::Unlock(id);
}

void LevelUnlock::Awake() {
    slot_ = gameObject().GetComponent<LevelSlot>();
    // The subscription is keyed by this, which lets OnDestroy remove exactly this handler.
    if (LevelSlot* slot = slot_.Get())
        slot->OnComplete.Add(this, [this] { AchievementManager::Unlock(ID); });
}

void LevelUnlock::OnDestroy() {
    if (LevelSlot* slot = slot_.Get())
        slot->OnComplete.Remove(this);
}

}  // namespace annelid
