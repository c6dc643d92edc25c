#pragma once

#include <vector>

#include "achievements/achievement.h"
#include "achievements/achievement_listener.h"
#include "host/core/component.h"
#include "host/core/object_template.h"
#include "host/core/registry.h"

namespace annelid {

// Shows one of several looks by how many of a group of achievements are
// unlocked: the first with none, the last with all.
class AchievementMultiListener : public host::Component, public IAchievementListener {
public:
    std::vector<Achievement> achievements;
    // Set by the scene that owns the templates; not authored as a field.
    std::vector<const host::ObjectTemplate*> representations;

    static void Describe(host::ComponentFields<AchievementMultiListener>& f) {
        f.Field("achievements", &AchievementMultiListener::achievements);
    }

    // The look for `unlockedCount` of `achievementCount`, among `representationCount`.
    static int RepresentationIndex(int unlockedCount, int achievementCount, int representationCount);

    void OnInitialized() override { Activate(); }
    void OnUnlock(Achievement x) override;
    // Replaces the object's children with the look for the current count.
    void Activate();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace annelid
