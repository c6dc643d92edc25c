#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "achievements/achievement_local_data.h"
#include "host/nrbf/result.h"

namespace annelid {

// The achievements file: one binary object stream whose root is an
// `AchievementLocalData` holding its set as a HashSet of `Achievement`.
host::nrbf::Result<std::vector<std::uint8_t>> WriteAchievementsStream(const AchievementLocalData& data);

// The record, or why the bytes are not one (with the byte offset and record at
// fault). Values outside the known list are kept, so a file from a later
// version loses nothing when written back. A null root gives an empty set.
host::nrbf::Result<AchievementLocalData> ReadAchievementsStream(std::span<const std::uint8_t> bytes);

}  // namespace annelid
