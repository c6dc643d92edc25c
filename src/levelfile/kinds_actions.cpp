#include "levelfile/object_kinds.h"
#include "levelfile/power_node.h"

namespace annelid {

namespace {

using namespace kind_parts;
using namespace node_parts;

host::Int2 Facing(const PlacedObject& machine) {
    return machine.Cell("face").value_or(host::Int2::Left());
}

std::vector<CoveredCell> MachineCells(const PlacedObject& machine) {
    std::vector<CoveredCell> covered;
    for (host::Int2 offset : machine.Cells("cells"))
        covered.push_back({machine.at + offset, machine.Given("cells") ? "cells" : "at"});
    return covered;
}

std::vector<CoveredCell> OwnCell(const PlacedObject& object) {
    return {{object.at, "at"}};
}

std::optional<NodePlan> FacingNode(const PlacedObject& machine, const LevelPlan&) {
    return PlanNode(machine, Facing(machine));
}

std::vector<KindField> ActionMachineFields(bool withCells) {
    std::vector<KindField> fields = NodeFields(Around(host::Int2::Zero()), {host::Int2::Zero()}, false);
    fields.push_back({"face", FieldType::Face, {}});
    fields.push_back({"transparent", FieldType::Bool, false});
    if (withCells)
        fields.push_back({"cells", FieldType::Cells, std::vector<host::Int2>{host::Int2::Zero()}});
    return fields;
}

void AddMachine(host::TemplateNode& node, const PlacedObject& machine, std::vector<host::Int2> cells) {
    node.components.push_back(Component("Machine", {{"position", CellValue(machine.at)},
                                                    {"direction", CellValue(Facing(machine))},
                                                    {"cells", CellsValue(cells)},
                                                    {"transparent", machine.Bool("transparent")}}));
    node.components.push_back(Component("PowerMachine", NodeRecord(machine, Facing(machine))));
}

void RequireFace(const PlacedObject& machine, std::string_view what, LevelErrors& errors) {
    if (!machine.Given("face"))
        errors.Add(machine.id, "face",
                   "a " + std::string(what) + " needs the way it faces: \"L\", \"R\", \"U\" or \"D\"");
}

// An expander or piston grows from its own cells, so it must be standing on them.
void CheckExpander(const PlacedObject& machine, const LevelPlan& level, LevelErrors& errors) {
    CheckNodePlan(machine, PlanNode(machine, Facing(machine)), level, errors);
    RequireFace(machine, machine.kind->name, errors);
    if (machine.Cells("cells").empty())
        errors.Add(machine.id, "cells", "a " + machine.kind->name + " covers at least one cell");
    const int32_t size = machine.Integer("expandSize");
    if (size < 0 || size > kMaxReach)
        errors.Add(machine.id, "expandSize",
                   std::to_string(size) + " is not between 0 and " + std::to_string(kMaxReach));
}

// Both stand fixed: a grown bridge or a pushing arm must not be shoved off its base.
// The cell table reads an entity's cells as plain offsets from its anchor, whatever
// its facing, so they go in as drawn, the very cells the placement checks saw.
host::TemplateNode BuildExpanding(const PlacedObject& machine, std::string action) {
    host::TemplateNode node = PlacedNode(machine);
    AddMachine(node, machine, machine.Cells("cells"));
    node.components.push_back(Component("PushableController", {{"pushable", false}, {"isFixed", true}}));
    node.components.push_back(Component("MovementControllerRetriever"));
    node.components.push_back(Component("EntityCommandGenerator"));
    node.components.push_back(Component("PistonCommandGenerator"));
    node.components.push_back(Component(std::move(action), {{"transmitter", LinkTo(machine.id)},
                                                            {"expandSize", machine.Integer("expandSize")},
                                                            {"expanded", machine.Bool("expanded")}}));
    return node;
}

host::TemplateNode BuildExpander(const PlacedObject& machine, const LevelPlan&) {
    return BuildExpanding(machine, "ActionExpand");
}

host::TemplateNode BuildPiston(const PlacedObject& machine, const LevelPlan&) {
    return BuildExpanding(machine, "ActionPushBodies");
}

void CheckBomb(const PlacedObject& bomb, const LevelPlan& level, LevelErrors& errors) {
    CheckNode(bomb, level, errors);
    const int32_t reach = bomb.Integer("reach");
    if (reach < 0 || reach > kMaxReach)
        errors.Add(bomb.id, "reach",
                   std::to_string(reach) + " is not between 0 and " + std::to_string(kMaxReach));
}

void AddMovement(host::TemplateNode& node, const PlacedObject& machine) {
    if (machine.Bool("pushable"))
        node.components.push_back(Component("PushableController", {{"pushable", true}}));
    node.components.push_back(Component("MovementControllerRetriever"));
    node.components.push_back(Component("EntityCommandGenerator"));
}

// A bomb is destroyed by its own blast, so undo brings it back with the rest.
// One that `survives` keeps its destructible switched off: no blast breaks
// it, its own included, and a cutter's beam stops at it as at any wall.
host::TemplateNode BuildBomb(const PlacedObject& bomb, const LevelPlan&) {
    host::TemplateNode node = PlacedNode(bomb);
    AddMachine(node, bomb, {host::Int2::Zero()});
    AddMovement(node, bomb);
    node.components.push_back(
        Component("ActionBomb", {{"transmitter", LinkTo(bomb.id)}, {"range", bomb.Integer("reach")}}));
    node.components.push_back(Component("EntityDestructible", {{"destructible", !bomb.Bool("survives")},
                                                               {"main", LinkTo(bomb.id)},
                                                               {"destroyed", host::FieldValue()}}));
    return node;
}

void CheckCutter(const PlacedObject& cutter, const LevelPlan& level, LevelErrors& errors) {
    CheckNodePlan(cutter, PlanNode(cutter, Facing(cutter)), level, errors);
    RequireFace(cutter, "cutter", errors);
    CheckReach(cutter, "reach", errors);
}

host::TemplateNode BuildCutter(const PlacedObject& cutter, const LevelPlan&) {
    host::TemplateNode node = PlacedNode(cutter);
    AddMachine(node, cutter, {host::Int2::Zero()});
    AddMovement(node, cutter);
    node.components.push_back(Component(
        "ActionLaser",
        {{"transmitter", LinkTo(cutter.id)}, {"range", cutter.Integer("reach")}, {"distance", 0.0}}));
    node.components.push_back(Component("LaserCommandGenerator"));
    return node;
}

}  // namespace

std::vector<ObjectKind> ActionKinds() {
    ObjectKind expander;
    expander.name = "expander";
    expander.fields = ActionMachineFields(true);
    expander.fields.push_back({"expandSize", FieldType::Integer, int32_t{1}});
    expander.fields.push_back({"expanded", FieldType::Bool, false});
    expander.covers = MachineCells;
    expander.node = FacingNode;
    expander.check = CheckExpander;
    expander.build = BuildExpander;

    ObjectKind piston = expander;
    piston.name = "piston";
    piston.build = BuildPiston;

    ObjectKind bomb;
    bomb.name = "bomb";
    bomb.fields = ActionMachineFields(false);
    bomb.fields.push_back({"pushable", FieldType::Bool, false});
    bomb.fields.push_back({"reach", FieldType::Integer, int32_t{1}});
    bomb.fields.push_back({"survives", FieldType::Bool, false});
    bomb.covers = OwnCell;
    bomb.node = FacingNode;
    bomb.check = CheckBomb;
    bomb.build = BuildBomb;

    ObjectKind cutter;
    cutter.name = "cutter";
    cutter.fields = ActionMachineFields(false);
    cutter.fields.push_back({"pushable", FieldType::Bool, false});
    cutter.fields.push_back({"reach", FieldType::Integer, int32_t{19}});
    cutter.covers = OwnCell;
    cutter.node = FacingNode;
    cutter.check = CheckCutter;
    cutter.build = BuildCutter;

    return {expander, piston, bomb, cutter};
}

}  // namespace annelid
