#pragma once

#include "achievements/achievement.h"
#include "host/core/component.h"
#include "host/core/life.h"
#include "host/core/registry.h"
#include "progression/level_slot_operator.h"

namespace annelid {

class LevelSlot;

// Unlocks an achievement when the player completes the slot it sits on;
// subscribes on its first frame, like every slot operator.
class LevelSlotOperatorAchievement : public LevelSlotOperator {
public:
    Achievement id = Achievement::COMPLETE_GRAZY;

    static void Describe(host::ComponentFields<LevelSlotOperatorAchievement>& f) {
        f.Field("id", &LevelSlotOperatorAchievement::id);
    }

    void OnComplete() override;
};

// The same, subscribed at creation, so it runs before the operators.
class LevelUnlock : public host::Component {
public:
    Achievement ID = Achievement::COMPLETE_GRAZY;

    static void Describe(host::ComponentFields<LevelUnlock>& f) { f.Field("ID", &LevelUnlock::ID); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    host::Ref<LevelSlot> slot_;
};

}  // namespace annelid
