#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "achievements/achievement_controller.h"
#include "host/core/ordered.h"

namespace annelid {

// A controller for a platform achievement service. The game does not use it:
// it queues unlocks that nothing sends, and the table below is the mapping to
// use if a service is ever connected.
class AchievementAndroidController final : public AchievementController {
public:
    static std::vector<Achievement> unlockQueue;
    static host::OrderedSet<Achievement> alreadyUnlocked;

    static std::optional<std::string_view> ServiceId(Achievement id);
    static std::optional<Achievement> FromServiceId(std::string_view serviceId);

    bool Initialize() override { return true; }
    bool UnlockAchievement(Achievement id) override;
    bool AchievementUnlocked(Achievement id) const override { return alreadyUnlocked.Contains(id); }
    void Reset() override {}
    ReturnType Update() override { return ReturnType::NONE; }
};

}  // namespace annelid
