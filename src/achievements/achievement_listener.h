#pragma once

#include "achievements/achievement.h"

namespace annelid {

// Told of every unlock, and of every (re)initialisation after which the whole
// unlocked set should be read again.
class IAchievementListener {
public:
    virtual ~IAchievementListener() = default;
    virtual void OnUnlock(Achievement id) = 0;
    virtual void OnInitialized() = 0;
};

}  // namespace annelid
