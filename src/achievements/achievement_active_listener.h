/*
 * Declares a component that pairs one achievement, authored in the scene as "id", with the
 * listener interface, so single unlocks and full re-reads of the unlocked set both reach the same
 * object.
 */
#pragma once

#include "achievements/achievement.h"
#include "achievements/achievement_listener.h"
#include "host/core/component.h"
#include "host/core/registry.h"

namespace annelid {

// A scene object that appears once its achievement is reached.
class AchievementActiveListener : public host::Component, public IAchievementListener {
public:
    Achievement id = Achievement::COMPLETE_GRAZY;

    static void Describe(host::ComponentFields<AchievementActiveListener>& f) {
        f.Field("id", &AchievementActiveListener::id);
    }

    void OnInitialized() override;
    void OnUnlock(Achievement x) override;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace annelid
