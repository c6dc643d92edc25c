/*
 * Translates between achievements and the names a platform service knows them by, and collects
 * unlocks in a class-wide queue. Both lookups scan one table, in opposite directions, and give
 * nullopt when no row matches.
 */
#include "achievements/achievement_android_controller.h"

#include <array>
#include <utility>

namespace annelid {

namespace {

// Some names differ from their enumerators, as FIND_GRASS is "FIND_RED", so a name cannot be
// derived from the enumerator. A row too many fails to compile, but a missing row would leave a
// zeroed pair with an empty name.
constexpr std::array<std::pair<Achievement, std::string_view>, kAchievementCount> kServiceIds = {{
    {Achievement::COMPLETE_GRAZY, "COMPLETE_BUTTERFLY"},
    {Achievement::COMPLETE_GRASS, "COMPLETE_GRASS"},
    {Achievement::COMPLETE_ICE, "COMPLETE_ICE"},
    {Achievement::COMPLETE_DESERT, "COMPLETE_DESERT"},
    {Achievement::COMPLETE_ALL, "COMPLETE_NORTH"},
    {Achievement::BEGIN, "BEGIN"},
    {Achievement::FIND_GRASS, "FIND_RED"},
    {Achievement::FIND_ICE, "FIND_BLUE"},
    {Achievement::FIND_ALL, "FIND_ALL"},
    {Achievement::ESCAPE_PLANET, "ESCAPE_PLANET"},
    {Achievement::MYSTERY, "MYSTERY"},
}};

}  // namespace

std::vector<Achievement> AchievementAndroidController::unlockQueue;
host::OrderedSet<Achievement> AchievementAndroidController::alreadyUnlocked;

std::optional<std::string_view> AchievementAndroidController::ServiceId(Achievement id) {
    for (const auto& [achievement, serviceId] : kServiceIds) {
        if (achievement == id)
            return serviceId;
    }
    return std::nullopt;
}

std::optional<Achievement> AchievementAndroidController::FromServiceId(std::string_view serviceId) {
    for (const auto& [achievement, name] : kServiceIds) {
        if (name == serviceId)
            return achievement;
    }
    return std::nullopt;
}

bool AchievementAndroidController::UnlockAchievement(Achievement id) {
    // Duplicates are not filtered, so an id unlocked twice is queued twice.
    unlockQueue.push_back(id);
    return true;
}

}  // namespace annelid
