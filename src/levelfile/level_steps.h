#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/object_template.h"
#include "levelfile/level_error.h"
#include "levelfile/level_plan.h"

namespace annelid {

// The three steps of loading a level file, each finishing before the next
// starts: read the JSON into a plan (every field of every object checked against
// its kind), check the level-wide rules, and only then build the template.

// Nothing when the text is not a level at all (not JSON, no terrain to place
// objects on); otherwise the plan, with every problem found so far in `errors`.
std::optional<LevelPlan> ParseLevelPlan(std::string_view text, const std::string& file, LevelErrors& errors);
// Only the objects that parsed cleanly take part, so one typo gives one error.
void CheckLevelPlan(const LevelPlan& level, LevelErrors& errors);
host::ObjectTemplate BuildLevelTemplate(const LevelPlan& level);
// The bodies the level's spawners add, each named as its spawner's `bodyPrefab`
// field names it (the plan's template prefix and the spawner's id).
std::vector<std::shared_ptr<const host::ObjectTemplate>> BuildSpawnedBodies(const LevelPlan& level);

}  // namespace annelid
