#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/core/field_codec.h"
#include "host/core/ordered.h"

namespace annelid {

// Named counters kept in the save record.
struct Statistics {
    host::OrderedMap<std::string, int32_t> stats;

    // Adds to the count, starting from `value` for a new key.
    void IncrementStatistic(const std::string& key, int32_t value);
    // 0 for a key never counted; the map is not changed.
    int32_t GetStatistic(const std::string& key) const;
    void Reset() { stats.Clear(); }
};

// The counters the game knows by name.
struct StatisticTypes {
    enum class ID : int32_t { MOVE = 0, EXTRA = 1 };

    static constexpr std::array<std::string_view, 1> Keys = {"MOVE"};

    // The key of `type`; none for EXTRA, which has no key yet.
    static std::optional<std::string> FromID(ID type);
};

}  // namespace annelid

HOST_ENUM_NAMES(annelid::StatisticTypes::ID, {"MOVE", annelid::StatisticTypes::ID::MOVE},
                {"EXTRA", annelid::StatisticTypes::ID::EXTRA});
