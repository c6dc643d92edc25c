#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "host/core/int2.h"
#include "host/core/object_template.h"
#include "levelfile/level_error.h"
#include "levelfile/object_kinds.h"

namespace annelid {

namespace node_parts {

// Priorities index the batches of a move; far beyond any level's needs.
constexpr int32_t kMaxPriority = 255;
// Far enough to cross the largest grid.
constexpr int32_t kMaxReach = 256;

// The four cells around an offset, the default sockets of a one-cell node.
std::vector<host::Int2> Around(host::Int2 offset);

// The node fields every power kind takes; `sockets` and `source` fall back to
// the given world offsets, `isSource` to `isSource`.
std::vector<KindField> NodeFields(std::vector<host::Int2> sockets, std::vector<host::Int2> source,
                                  bool isSource);

// The node's world cells, from its `sockets` and `source` offsets and `at`.
NodePlan PlanNode(const PlacedObject& object, host::Int2 facing);
// The node's world cells whenever the object carries one.
std::optional<NodePlan> AlwaysANode(const PlacedObject& object, const LevelPlan&);

// Priority in range, and every socket and source cell inside the grid.
void CheckNode(const PlacedObject& object, const LevelPlan& level, LevelErrors& errors);
void CheckNodePlan(const PlacedObject& object, const NodePlan& node, const LevelPlan& level,
                   LevelErrors& errors);

// A reach in `field` between 1 and kMaxReach.
void CheckReach(const PlacedObject& object, std::string_view field, LevelErrors& errors);

// The authored node fields of a transmitter component, with the plan's world
// cells turned into the entity's local offsets at the plan's facing.
host::FieldValue::Record NodeRecord(const PlacedObject& object, const NodePlan& node, bool isSource);
host::FieldValue::Record NodeRecord(const PlacedObject& object, host::Int2 facing = host::Int2::Left());

}  // namespace node_parts

}  // namespace annelid
