#pragma once

#include "achievements/achievement.h"
#include "achievements/achievement_listener.h"
#include "host/core/component.h"
#include "host/core/registry.h"

namespace annelid {

class LevelSlot;

// Holds a level slot locked until an achievement is reached; a slot already
// complete stays open.
class AchievementMystListener : public host::Component, public IAchievementListener {
public:
    Achievement id = Achievement::COMPLETE_GRAZY;
    LevelSlot* levelSlot = nullptr;

    static void Describe(host::ComponentFields<AchievementMystListener>& f);

    void Activate(bool status);
    void OnInitialized() override;
    void OnUnlock(Achievement x) override;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace annelid
