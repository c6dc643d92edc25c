#include "level/object_kinds.h"

namespace annelid {

namespace {

using namespace kind_parts;

// The pad itself stays free, so a head standing on it is what the cell holds.
std::vector<CoveredCell> NoCells(const PlacedObject&) {
    return {};
}

// An open goal is its own power source: it finishes any head that steps on it.
host::TemplateNode BuildGoal(const PlacedObject& goal, const LevelPlan&) {
    host::TemplateNode node = PlacedNode(goal);
    node.components.push_back(Component("Machine", {{"position", CellValue(goal.at)},
                                                    {"direction", CellValue(host::Int2::Left())},
                                                    {"cells", CellsValue({})}}));
    node.components.push_back(Component("PowerMachine", {{"isSource", true}}));
    node.components.push_back(Component("ActionComplete", {{"transmitter", LinkTo(goal.id)}}));
    return node;
}

}  // namespace

std::vector<ObjectKind> GoalKinds() {
    ObjectKind goal;
    goal.name = "goal";
    goal.role = ObjectKind::Role::Goal;
    goal.covers = NoCells;
    goal.build = BuildGoal;
    return {goal};
}

}  // namespace annelid
