/*
 * Defines the achievement ids, their count and the table that ties each id to its text name.
 * AchievementName searches that table, so enum, count and table must change together.
 */
#pragma once

#include <cstdint>
#include <string>

#include "host/core/field_codec.h"

namespace annelid {

// The game's milestones. The numbers are stored in the achievements file.
enum class Achievement : int32_t {
    // Explicit values keep a stored number's meaning when entries are reordered or inserted.
    COMPLETE_GRAZY = 0,
    COMPLETE_GRASS = 1,
    COMPLETE_ICE = 2,
    COMPLETE_DESERT = 3,
    COMPLETE_ALL = 4,
    BEGIN = 5,
    FIND_GRASS = 6,
    FIND_ICE = 7,
    FIND_ALL = 8,
    ESCAPE_PLANET = 9,
    MYSTERY = 10,
};

// Ids run from 0 to 10 without gaps, so this is the last value plus one.
inline constexpr int32_t kAchievementCount = 11;

// "COMPLETE_GRASS"; a number for a value outside the list.
std::string AchievementName(Achievement id);

}  // namespace annelid

// An id left out here would get its number as its name, such as 10 for MYSTERY.
HOST_ENUM_NAMES(annelid::Achievement, {"COMPLETE_GRAZY", annelid::Achievement::COMPLETE_GRAZY},
                {"COMPLETE_GRASS", annelid::Achievement::COMPLETE_GRASS},
                {"COMPLETE_ICE", annelid::Achievement::COMPLETE_ICE},
                {"COMPLETE_DESERT", annelid::Achievement::COMPLETE_DESERT},
                {"COMPLETE_ALL", annelid::Achievement::COMPLETE_ALL}, {"BEGIN", annelid::Achievement::BEGIN},
                {"FIND_GRASS", annelid::Achievement::FIND_GRASS},
                {"FIND_ICE", annelid::Achievement::FIND_ICE}, {"FIND_ALL", annelid::Achievement::FIND_ALL},
                {"ESCAPE_PLANET", annelid::Achievement::ESCAPE_PLANET},
                {"MYSTERY", annelid::Achievement::MYSTERY});
