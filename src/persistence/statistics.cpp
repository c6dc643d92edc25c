/*
 * Keeps integer counters by name, where an unknown name reads as 0 and is created by its first
 * increment, and turns statistic IDs into their key strings.
 */
#include "persistence/statistics.h"

namespace annelid {

void Statistics::IncrementStatistic(const std::string& key, int32_t value) {
    if (int32_t* count = stats.Find(key)) {
        // Counts wrap as 32-bit integers do, instead of overflowing.
        *count = static_cast<int32_t>(static_cast<uint32_t>(*count) + static_cast<uint32_t>(value));
        return;
    }
    stats[key] = value;
}

int32_t Statistics::GetStatistic(const std::string& key) const {
    const int32_t* count = stats.Find(key);
    return count ? *count : 0;
}

std::optional<std::string> StatisticTypes::FromID(ID type) {
    const auto index = static_cast<std::size_t>(type);
    // The sign is tested on the signed value; valid IDs run from 0 to Keys.size() - 1.
    if (static_cast<int32_t>(type) < 0 || index >= Keys.size())
        return std::nullopt;
    return std::string(Keys[index]);
}

}  // namespace annelid
