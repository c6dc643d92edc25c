#pragma once

#include "host/core/object_template.h"
#include "levelfile/level_error.h"
#include "levelfile/level_plan.h"

namespace annelid {

// The power rules that span objects: no two lines share a cell.
void CheckPowerPlan(const LevelPlan& level, LevelErrors& errors);
// Nodes whose sockets reach another node that does not reach back: power never
// passes between them, which is legal but rarely meant.
void WarnPowerPlan(const LevelPlan& level, LevelErrors& warnings);
// The built level: every power node sits on an entity, and every laser or
// wireless method on a node that can carry it.
void CheckPowerTemplate(const host::ObjectTemplate& level, LevelErrors& errors);

}  // namespace annelid
