#include "levelfile/power_node.h"

#include "world/entity.h"

namespace annelid::node_parts {

namespace {

std::string CellText(host::Int2 cell) {
    return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
}

// The loader turns offsets exactly as the running entity will turn them back.
std::vector<host::Int2> ToLocal(const std::vector<host::Int2>& cells, host::Int2 at, host::Int2 facing) {
    Entity entity;
    entity.position = at;
    entity.direction = facing;
    std::vector<host::Int2> local;
    for (host::Int2 cell : cells)
        local.push_back(entity.FromWorldToLocal(cell));
    return local;
}

std::vector<host::Int2> ToWorld(const std::vector<host::Int2>& offsets, host::Int2 at) {
    std::vector<host::Int2> cells;
    for (host::Int2 offset : offsets)
        cells.push_back(at + offset);
    return cells;
}

}  // namespace

std::vector<host::Int2> Around(host::Int2 offset) {
    return {offset + host::Int2::Left(), offset + host::Int2::Right(), offset + host::Int2::Up(),
            offset + host::Int2::Down()};
}

std::vector<KindField> NodeFields(std::vector<host::Int2> sockets, std::vector<host::Int2> source,
                                  bool isSource) {
    return {{"sockets", FieldType::Cells, std::move(sockets)},
            {"source", FieldType::Cells, std::move(source)},
            {"isSource", FieldType::Bool, isSource},
            {"isInverted", FieldType::Bool, false},
            {"isActionInverted", FieldType::Bool, false},
            {"feedsGrid", FieldType::Bool, false},
            {"fromGrid", FieldType::Bool, false},
            {"priority", FieldType::Integer, int32_t{0}}};
}

NodePlan PlanNode(const PlacedObject& object, host::Int2 facing) {
    return {facing, ToWorld(object.Cells("sockets"), object.at), ToWorld(object.Cells("source"), object.at)};
}

std::optional<NodePlan> AlwaysANode(const PlacedObject& object, const LevelPlan&) {
    return PlanNode(object, host::Int2::Left());
}

void CheckNode(const PlacedObject& object, const LevelPlan& level, LevelErrors& errors) {
    CheckNodePlan(object, PlanNode(object, host::Int2::Left()), level, errors);
}

void CheckNodePlan(const PlacedObject& object, const NodePlan& node, const LevelPlan& level,
                   LevelErrors& errors) {
    const int32_t priority = object.Integer("priority");
    if (priority < 0 || priority > kMaxPriority) {
        errors.Add(
            object.id, "priority",
            std::to_string(priority) + " is not a priority (0 to " + std::to_string(kMaxPriority) + ")");
    }
    for (const auto& [field, cells] :
         {std::pair{"sockets", &node.sockets}, std::pair{"source", &node.source}}) {
        for (host::Int2 cell : *cells) {
            if (!level.Inside(cell)) {
                errors.Add(object.id, field,
                           "offset " + CellText(cell - object.at) + " reaches cell " + CellText(cell) +
                               ", outside the grid");
                break;
            }
        }
    }
    if (object.Bool("fromGrid") && node.source.empty())
        errors.Add(object.id, "fromGrid", "a node takes grid power through a source cell, and it has none");
    if (object.Bool("feedsGrid") && node.source.empty())
        errors.Add(object.id, "feedsGrid", "a node feeds the grid through a source cell, and it has none");
}

void CheckReach(const PlacedObject& object, std::string_view field, LevelErrors& errors) {
    const int32_t reach = object.Integer(field);
    if (reach < 1 || reach > kMaxReach) {
        errors.Add(object.id, std::string(field),
                   std::to_string(reach) + " is not a reach (1 to " + std::to_string(kMaxReach) + " cells)");
    }
}

host::FieldValue::Record NodeRecord(const PlacedObject& object, host::Int2 facing) {
    return NodeRecord(object, PlanNode(object, facing), object.Bool("isSource"));
}

host::FieldValue::Record NodeRecord(const PlacedObject& object, const NodePlan& node, bool isSource) {
    return {{"sockets", kind_parts::CellsValue(ToLocal(node.sockets, object.at, node.facing))},
            {"source", kind_parts::CellsValue(ToLocal(node.source, object.at, node.facing))},
            {"isSource", isSource},
            {"isInverted", object.Bool("isInverted")},
            {"isActionInverted", object.Bool("isActionInverted")},
            {"powerGrid", object.Bool("feedsGrid")},
            {"poweredByGrid", object.Bool("fromGrid")},
            {"priority", object.Integer("priority")}};
}

}  // namespace annelid::node_parts
