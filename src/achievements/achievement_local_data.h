#pragma once

#include "achievements/achievement.h"
#include "host/core/ordered.h"

namespace annelid {

// What the achievements file holds: the unlocked set, in the order of unlocking.
struct AchievementLocalData {
    host::OrderedSet<Achievement> unlocked;
};

}  // namespace annelid
