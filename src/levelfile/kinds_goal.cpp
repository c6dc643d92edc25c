#include "levelfile/object_kinds.h"
#include "levelfile/power_node.h"

namespace annelid {

namespace {

using namespace kind_parts;
using namespace node_parts;

// The pad itself stays free, so a head standing on it is what the cell holds;
// a pylon is the goal's one cell, where power reaches it.
std::vector<CoveredCell> PylonCell(const PlacedObject& goal) {
    if (auto pylon = goal.Cell("pylon"))
        return {{goal.at + *pylon, "pylon"}};
    return {};
}

// Without a pylon a goal is always open; with one it opens only when powered there.
bool OwnSource(const PlacedObject& goal) {
    return goal.Given("isSource") ? goal.Bool("isSource") : !goal.Cell("pylon");
}

NodePlan GoalNode(const PlacedObject& goal) {
    const host::Int2 pylon = goal.Cell("pylon").value_or(host::Int2::Zero());
    NodePlan node{host::Int2::Left(), {}, {}};
    for (host::Int2 offset : goal.Given("sockets") ? goal.Cells("sockets") : Around(pylon))
        node.sockets.push_back(goal.at + offset);
    for (host::Int2 offset : goal.Given("source") ? goal.Cells("source") : std::vector<host::Int2>{pylon})
        node.source.push_back(goal.at + offset);
    return node;
}

std::optional<NodePlan> GoalNodeIfPowered(const PlacedObject& goal, const LevelPlan&) {
    if (!goal.Cell("pylon"))
        return std::nullopt;
    return GoalNode(goal);
}

void CheckGoal(const PlacedObject& goal, const LevelPlan& level, LevelErrors& errors) {
    const std::optional<host::Int2> pylon = goal.Cell("pylon");
    if (pylon == host::Int2::Zero())
        errors.Add(goal.id, "pylon", "the pylon stands beside the pad, not on it");
    if (!pylon && !OwnSource(goal))
        errors.Add(goal.id, "isSource",
                   "a goal that is not its own source needs a pylon to be powered through");
    if (!pylon && (goal.Given("fromGrid") || goal.Given("feedsGrid") || goal.Given("sockets") ||
                   goal.Given("source") || goal.Given("isInverted") || goal.Given("isActionInverted")))
        errors.Add(goal.id, "pylon", "a goal connects to power through its pylon, and it has none");
    else if (pylon)
        CheckNodePlan(goal, GoalNode(goal), level, errors);
    else
        CheckNode(goal, level, errors);
}

host::TemplateNode BuildGoal(const PlacedObject& goal, const LevelPlan&) {
    host::TemplateNode node = PlacedNode(goal);
    std::vector<host::Int2> cells;
    if (auto pylon = goal.Cell("pylon"))
        cells.push_back(*pylon);
    node.components.push_back(Component("Machine", {{"position", CellValue(goal.at)},
                                                    {"direction", CellValue(host::Int2::Left())},
                                                    {"cells", CellsValue(cells)}}));
    if (goal.Cell("pylon")) {
        node.components.push_back(
            Component("PowerMachine", NodeRecord(goal, GoalNode(goal), OwnSource(goal))));
    } else {
        node.components.push_back(
            Component("PowerMachine", {{"isSource", true}, {"priority", goal.Integer("priority")}}));
    }
    node.components.push_back(Component("ActionComplete", {{"transmitter", LinkTo(goal.id)}}));
    return node;
}

}  // namespace

std::vector<ObjectKind> GoalKinds() {
    ObjectKind goal;
    goal.name = "goal";
    goal.role = ObjectKind::Role::Goal;
    goal.fields = NodeFields({}, {}, false);
    goal.fields.push_back({"pylon", FieldType::Cell, {}});
    goal.covers = PylonCell;
    goal.node = GoalNodeIfPowered;
    goal.check = CheckGoal;
    goal.build = BuildGoal;
    return {goal};
}

}  // namespace annelid
