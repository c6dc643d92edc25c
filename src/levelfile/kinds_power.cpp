#include <algorithm>
#include <cstdlib>
#include <set>

#include "levelfile/object_kinds.h"
#include "levelfile/power_node.h"

namespace annelid {

namespace {

using namespace kind_parts;
using namespace node_parts;

std::string CellText(host::Int2 cell) {
    return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
}

std::vector<CoveredCell> OwnCell(const PlacedObject& object) {
    return {{object.at, "at"}};
}

std::vector<CoveredCell> NoCells(const PlacedObject&) {
    return {};
}

void SetFallback(std::vector<KindField>& fields, std::string_view name, KindValue value) {
    for (KindField& field : fields) {
        if (field.name == name)
            field.fallback = std::move(value);
    }
}

// A machine stands on one cell and never turns; only a pushable one can be moved.
void AddMachine(host::TemplateNode& node, const PlacedObject& object, std::vector<host::Int2> cells) {
    node.components.push_back(Component("Machine", {{"position", CellValue(object.at)},
                                                    {"direction", CellValue(host::Int2::Left())},
                                                    {"cells", CellsValue(cells)},
                                                    {"transparent", object.Bool("transparent")}}));
}

void AddMovement(host::TemplateNode& node, const PlacedObject& object) {
    if (object.Bool("pushable"))
        node.components.push_back(Component("PushableController", {{"pushable", true}}));
    node.components.push_back(Component("MovementControllerRetriever"));
    node.components.push_back(Component("EntityCommandGenerator"));
}

std::vector<KindField> MachineFields(bool isSource, bool pushable) {
    std::vector<KindField> fields = NodeFields(Around(host::Int2::Zero()), {host::Int2::Zero()}, isSource);
    fields.push_back({"pushable", FieldType::Bool, pushable});
    fields.push_back({"transparent", FieldType::Bool, false});
    return fields;
}

ObjectKind MachineKind(std::string name, bool isSource, bool pushable) {
    ObjectKind kind;
    kind.name = std::move(name);
    kind.fields = MachineFields(isSource, pushable);
    kind.covers = OwnCell;
    kind.node = AlwaysANode;
    kind.check = CheckNode;
    return kind;
}

host::TemplateNode BuildRelay(const PlacedObject& relay, const LevelPlan&) {
    host::TemplateNode node = PlacedNode(relay);
    AddMachine(node, relay, {host::Int2::Zero()});
    AddMovement(node, relay);
    node.components.push_back(Component("PowerMachine", NodeRecord(relay)));
    return node;
}

void CheckLaser(const PlacedObject& laser, const LevelPlan& level, LevelErrors& errors) {
    CheckNode(laser, level, errors);
    CheckReach(laser, "reach", errors);
    const auto& directions = laser.Cells("directions");
    if (directions.empty())
        errors.Add(laser.id, "directions", "a laser needs at least one direction");
    for (host::Int2 d : directions) {
        if (FaceLetter(d) == '?') {
            errors.Add(laser.id, "directions", CellText(d) + " is not one step along the grid");
            break;
        }
    }
}

host::TemplateNode BuildLaser(const PlacedObject& laser, const LevelPlan& level) {
    host::TemplateNode node = BuildRelay(laser, level);
    node.components.push_back(Component(
        "LaserTransmission",
        {{"directions", CellsValue(laser.Cells("directions"))}, {"laserLimit", laser.Integer("reach") + 1}}));
    return node;
}

void CheckWireless(const PlacedObject& link, const LevelPlan& level, LevelErrors& errors) {
    CheckNode(link, level, errors);
    CheckReach(link, "reach", errors);
}

host::TemplateNode BuildWireless(const PlacedObject& link, const LevelPlan& level) {
    host::TemplateNode node = BuildRelay(link, level);
    node.components.push_back(Component("WirelessTransmission", {{"distance", link.Integer("reach") + 1}}));
    return node;
}

// The plate is the button's source; the button itself covers nothing, so the
// block or worm standing on the plate is what the cell holds.
void CheckButton(const PlacedObject& button, const LevelPlan& level, LevelErrors& errors) {
    CheckNode(button, level, errors);
    const std::string& sense = button.Text("passWhen");
    if (!button.Given("passWhen")) {
        errors.Add(button.id, "passWhen",
                   "a button must say when it passes power: \"pressed\" or \"released\"");
    } else if (sense != "pressed" && sense != "released") {
        errors.Add(button.id, "passWhen", "'" + sense + "' is neither \"pressed\" nor \"released\"");
    }
    if (button.Cells("source").empty())
        errors.Add(button.id, "source", "a button needs at least one plate cell");
    for (host::Int2 offset : button.Cells("source")) {
        if (level.Inside(button.at + offset) && level.TerrainAt(button.at + offset) != 0) {
            errors.Add(button.id, "source",
                       "plate cell " + CellText(button.at + offset) + " is terrain, where nothing can stand");
            break;
        }
    }
}

host::TemplateNode BuildButton(const PlacedObject& button, const LevelPlan&) {
    host::TemplateNode node = PlacedNode(button);
    AddMachine(node, button, {});
    host::FieldValue::Record fields = NodeRecord(button);
    fields.emplace("inverse", button.Text("passWhen") == "released");
    node.components.push_back(Component("PowerButton", std::move(fields)));
    return node;
}

bool Adjacent(host::Int2 a, host::Int2 b) {
    const host::Int2 d = a - b;
    return std::abs(d.x) + std::abs(d.y) == 1;
}

// A line is one run of floor cells, laid out in the grid's own directions.
void CheckLine(const PlacedObject& line, const LevelPlan& level, LevelErrors& errors) {
    if (line.Given("face") && line.Cell("face") != host::Int2::Left())
        errors.Add(line.id, "face", "a power line never turns; leave its facing out");
    const auto& path = line.Cells("path");
    if (path.empty()) {
        errors.Add(line.id, "path", "a line needs the cells it runs through");
        return;
    }
    if (std::find(path.begin(), path.end(), line.at) == path.end())
        errors.Add(line.id, "at", "the line's anchor " + CellText(line.at) + " is not on its path");
    for (host::Int2 cell : path) {
        if (!level.Inside(cell)) {
            errors.Add(line.id, "path", "cell " + CellText(cell) + " is outside the grid");
            return;
        }
        if (level.TerrainAt(cell) != 0) {
            errors.Add(line.id, "path", "cell " + CellText(cell) + " is terrain");
            return;
        }
    }
    std::set<host::Int2> joined{path.front()};
    for (bool grew = true; grew;) {
        grew = false;
        for (host::Int2 cell : path) {
            if (!joined.count(cell) &&
                std::any_of(joined.begin(), joined.end(), [&](host::Int2 j) { return Adjacent(j, cell); })) {
                joined.insert(cell);
                grew = true;
            }
        }
    }
    if (joined.size() != path.size()) {
        for (host::Int2 cell : path) {
            if (!joined.count(cell)) {
                errors.Add(line.id, "path",
                           "cell " + CellText(cell) + " is not joined to the rest of the line");
                return;
            }
        }
    }
}

// A line never turns, so its source offsets are the path's world offsets.
host::TemplateNode BuildLine(const PlacedObject& line, const LevelPlan&) {
    host::TemplateNode node = PlacedNode(line);
    std::vector<host::Int2> offsets;
    for (host::Int2 cell : line.Cells("path"))
        offsets.push_back(cell - line.at);
    node.components.push_back(Component("Entity", {{"position", CellValue(line.at)},
                                                   {"direction", CellValue(host::Int2::Left())},
                                                   {"globalDir", true},
                                                   {"cells", CellsValue({})}}));
    node.components.push_back(
        Component("PowerLine", {{"source", CellsValue(offsets)}, {"isSource", line.Bool("isSource")}}));
    return node;
}

void CheckCounter(const PlacedObject& counter, const LevelPlan& level, LevelErrors& errors) {
    CheckNode(counter, level, errors);
    const int32_t size = counter.Integer("countSize");
    const int32_t count = counter.Integer("currentCount");
    if (!counter.Given("countSize"))
        errors.Add(counter.id, "countSize", "a counter needs the count at which it passes power");
    else if (size < 0)
        errors.Add(counter.id, "countSize", std::to_string(size) + " is below 0");
    if (count < 0 || (size >= 0 && count > size))
        errors.Add(counter.id, "currentCount", std::to_string(count) + " is not between 0 and the countSize");
}

// The counter is the node of its own counting action, so undo puts the count back.
host::TemplateNode BuildCounter(const PlacedObject& counter, const LevelPlan&) {
    host::TemplateNode node = PlacedNode(counter);
    AddMachine(node, counter, {host::Int2::Zero()});
    AddMovement(node, counter);
    host::FieldValue::Record fields = NodeRecord(counter);
    fields.emplace("countSize", counter.Integer("countSize"));
    fields.emplace("currentCount", counter.Integer("currentCount"));
    fields.emplace("lastPowerState", 0);
    node.components.push_back(Component("PowerCounter", std::move(fields)));
    node.components.push_back(Component("ActionCount", {{"transmitter", LinkTo(counter.id)}}));
    node.components.push_back(Component("CounterCommandGenerator"));
    return node;
}

void CheckCrystal(const PlacedObject& crystal, const LevelPlan& level, LevelErrors& errors) {
    CheckNode(crystal, level, errors);
    const std::optional<host::Int2> target = crystal.Cell("targetPos");
    if (!target)
        errors.Add(crystal.id, "targetPos", "a crystal needs the cell it must stand on");
    else if (!level.Inside(*target) || level.TerrainAt(*target) != 0)
        errors.Add(crystal.id, "targetPos", "cell " + CellText(*target) + " is not open floor");
}

host::TemplateNode BuildCrystal(const PlacedObject& crystal, const LevelPlan&) {
    host::TemplateNode node = PlacedNode(crystal);
    AddMachine(node, crystal, {host::Int2::Zero()});
    AddMovement(node, crystal);
    host::FieldValue::Record fields = NodeRecord(crystal);
    fields.emplace("targetPos", CellValue(*crystal.Cell("targetPos")));
    node.components.push_back(Component("PowerTransmitterMystic", std::move(fields)));
    return node;
}

}  // namespace

std::vector<ObjectKind> PowerKinds() {
    ObjectKind relay = MachineKind("relay", false, false);
    relay.build = BuildRelay;

    ObjectKind source = MachineKind("source", true, false);
    source.build = BuildRelay;

    ObjectKind notSource = MachineKind("not", true, false);
    SetFallback(notSource.fields, "isInverted", true);
    notSource.build = BuildRelay;

    ObjectKind laser = MachineKind("laser", false, false);
    laser.fields.push_back({"directions", FieldType::Cells, std::vector<host::Int2>{}});
    laser.fields.push_back({"reach", FieldType::Integer, int32_t{19}});
    laser.check = CheckLaser;
    laser.build = BuildLaser;

    ObjectKind wireless = MachineKind("wireless", false, false);
    wireless.fields.push_back({"reach", FieldType::Integer, int32_t{2}});
    wireless.check = CheckWireless;
    wireless.build = BuildWireless;

    ObjectKind button;
    button.name = "button";
    button.fields = NodeFields(Around(host::Int2::Zero()), {host::Int2::Zero()}, true);
    button.fields.push_back({"passWhen", FieldType::Text, {}});
    button.covers = NoCells;
    button.node = AlwaysANode;
    button.check = CheckButton;
    button.build = BuildButton;

    ObjectKind line;
    line.name = "line";
    line.fields = {{"path", FieldType::Cells, std::vector<host::Int2>{}},
                   {"isSource", FieldType::Bool, false},
                   {"face", FieldType::Face, {}}};
    line.covers = NoCells;
    line.check = CheckLine;
    line.build = BuildLine;

    ObjectKind counter = MachineKind("counter", false, false);
    counter.fields.push_back({"countSize", FieldType::Integer, {}});
    counter.fields.push_back({"currentCount", FieldType::Integer, int32_t{0}});
    counter.check = CheckCounter;
    counter.build = BuildCounter;

    ObjectKind crystal = MachineKind("crystal", false, true);
    crystal.fields.push_back({"targetPos", FieldType::Cell, {}});
    crystal.check = CheckCrystal;
    crystal.build = BuildCrystal;

    return {relay, source, notSource, laser, wireless, button, line, counter, crystal};
}

}  // namespace annelid
