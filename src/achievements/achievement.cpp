/*
 * Finds an achievement's name by searching the EnumNames table in order, falling back to its
 * decimal number.
 */
#include "achievements/achievement.h"

#include <string>

namespace annelid {

std::string AchievementName(Achievement id) {
    for (const auto& [name, value] : host::EnumNames<Achievement>::values) {
        if (value == id)
            return std::string(name);
    }
    return std::to_string(static_cast<int32_t>(id));
}

}  // namespace annelid
