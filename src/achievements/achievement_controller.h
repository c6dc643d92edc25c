#pragma once

#include <cstdint>

#include "achievements/achievement.h"

namespace annelid {

// Where unlocked achievements are kept: the local file, or a platform service.
class AchievementController {
public:
    enum class ReturnType : int32_t { INITIALIZED = 0, UNLOCKED_ACHIEVEMENT = 1, NONE = 2 };

    virtual ~AchievementController() = default;

    virtual bool Initialize() = 0;
    // True when the listeners are to be told.
    virtual bool UnlockAchievement(Achievement id) = 0;
    virtual bool AchievementUnlocked(Achievement id) const = 0;
    virtual void Reset() = 0;
    // Polled every frame; INITIALIZED asks for the listeners to be told again.
    virtual ReturnType Update() = 0;
};

}  // namespace annelid
