#include <memory>

#include "levelfile/level_steps.h"
#include "levelfile/object_kinds.h"
#include "levelfile/power_node.h"

namespace annelid {

namespace {

using namespace kind_parts;
using namespace node_parts;

std::string SpawnedBodyName(const PlacedObject& spawner, const LevelPlan& level) {
    return level.templatePrefix + spawner.id + (spawner.Bool("destructible") ? "-breakable-body" : "-body");
}

// What a spawner adds: a plain body, as breakable as the segment that made it.
// Links in a template start at its root, so the body names itself with "".
host::ObjectTemplate SpawnedBody(const PlacedObject& spawner, const LevelPlan& level) {
    host::ObjectTemplate body;
    body.name = SpawnedBodyName(spawner, level);
    body.sourceFile = level.file;
    body.root.name = spawner.id + "-body";
    body.root.components.push_back(Component("Body", {{"position", CellValue(host::Int2::Zero())},
                                                      {"direction", CellValue(host::Int2::Left())},
                                                      {"cells", CellsValue({host::Int2::Zero()})}}));
    body.root.components.push_back(Component("PushableWormPartController", {{"pushable", true}}));
    body.root.components.push_back(Component("MovementControllerRetrieverWorm"));
    body.root.components.push_back(Component("WormCommandGenerator"));
    if (spawner.Bool("destructible")) {
        body.root.components.push_back(
            Component("WormDestructible",
                      {{"destructible", true}, {"main", LinkTo("")}, {"destroyed", host::FieldValue()}}));
    }
    return body;
}

std::vector<CoveredCell> OwnCell(const PlacedObject& object) {
    return {{object.at, "at"}};
}

// A head faces away from its first body unless the file says otherwise.
host::Int2 HeadFacing(const PlacedObject& head, const LevelPlan& level) {
    if (auto face = head.Cell("face"))
        return *face;
    const PlacedObject* body = level.FirstBody(head);
    return body ? head.at - body->at : host::Int2::Left();
}

// An attached body faces the segment it follows.
host::Int2 BodyFacing(const PlacedObject& body, const LevelPlan& level) {
    if (auto face = body.Cell("face"))
        return *face;
    const PlacedObject* leader = level.Leader(body);
    return leader ? leader->at - body.at : host::Int2::Left();
}

host::FieldValue::Record SegmentFields(const PlacedObject& object, host::Int2 facing) {
    return {{"position", CellValue(object.at)},
            {"direction", CellValue(facing)},
            {"cells", CellsValue({host::Int2::Zero()})}};
}

void AddDestructible(host::TemplateNode& node, const PlacedObject& part) {
    if (!part.Bool("destructible"))
        return;
    node.components.push_back(
        Component("WormDestructible",
                  {{"destructible", true}, {"main", LinkTo(part.id)}, {"destroyed", host::FieldValue()}}));
}

// A conducting segment's sockets turn with it, from the facing it starts with.
void AddConduction(host::TemplateNode& node, const PlacedObject& part, host::Int2 facing,
                   const LevelPlan& level) {
    if (!part.Bool("conducts"))
        return;
    node.components.push_back(Component("PowerWormPart", NodeRecord(part, facing)));
    if (part.Bool("addsBody")) {
        node.components.push_back(Component("ActionAddBody", {{"transmitter", LinkTo(part.id)},
                                                              {"bodyPrefab", SpawnedBodyName(part, level)}}));
    }
    if (part.Given("wireless"))
        node.components.push_back(
            Component("WirelessTransmission", {{"distance", part.Integer("wireless") + 1}}));
}

std::optional<NodePlan> HeadNode(const PlacedObject& head, const LevelPlan& level) {
    if (!head.Bool("conducts"))
        return std::nullopt;
    return PlanNode(head, HeadFacing(head, level));
}

std::optional<NodePlan> BodyNode(const PlacedObject& body, const LevelPlan& level) {
    if (!body.Bool("conducts"))
        return std::nullopt;
    return PlanNode(body, BodyFacing(body, level));
}

void CheckSegment(const PlacedObject& part, const LevelPlan& level, LevelErrors& errors) {
    if (!part.Bool("conducts")) {
        for (const char* field : {"addsBody", "sockets", "source", "isSource", "isInverted",
                                  "isActionInverted", "feedsGrid", "fromGrid", "priority", "wireless"}) {
            if (part.Given(field)) {
                errors.Add(part.id, field, "the segment has no power node; set \"conducts\": true");
                return;
            }
        }
        return;
    }
    CheckNode(part, level, errors);
    if (part.Given("wireless"))
        CheckReach(part, "wireless", errors);
}

std::vector<KindField> SegmentKindFields(bool pushable) {
    std::vector<KindField> fields = {{"face", FieldType::Face, {}},
                                     {"pushable", FieldType::Bool, pushable},
                                     {"conducts", FieldType::Bool, false},
                                     {"wireless", FieldType::Integer, {}},
                                     {"destructible", FieldType::Bool, false},
                                     {"addsBody", FieldType::Bool, false}};
    for (KindField& field : NodeFields(Around(host::Int2::Zero()), {host::Int2::Zero()}, false))
        fields.push_back(std::move(field));
    return fields;
}

host::TemplateNode BuildHead(const PlacedObject& head, const LevelPlan& level) {
    host::TemplateNode node = PlacedNode(head);
    node.components.push_back(Component("Head", SegmentFields(head, HeadFacing(head, level))));
    // A worm never moves itself when something shoves it along with others.
    node.components.push_back(
        Component("WormController", {{"isFixed", true}, {"pushable", head.Bool("pushable")}}));
    node.components.push_back(Component("MovementControllerRetrieverWorm"));
    node.components.push_back(Component("WormCommandGenerator"));
    AddConduction(node, head, HeadFacing(head, level), level);
    AddDestructible(node, head);
    return node;
}

// Loose bodies need the snapshot too, or a restart would leave them where they were pushed.
host::TemplateNode BuildBody(const PlacedObject& body, const LevelPlan& level) {
    host::TemplateNode node = PlacedNode(body);
    node.components.push_back(Component("Body", SegmentFields(body, BodyFacing(body, level))));
    node.components.push_back(Component("PushableWormPartController", {{"pushable", body.Bool("pushable")}}));
    node.components.push_back(Component("MovementControllerRetrieverWorm"));
    node.components.push_back(Component("WormCommandGenerator"));
    AddConduction(node, body, BodyFacing(body, level), level);
    AddDestructible(node, body);
    return node;
}

}  // namespace

std::vector<std::shared_ptr<const host::ObjectTemplate>> BuildSpawnedBodies(const LevelPlan& level) {
    std::vector<std::shared_ptr<const host::ObjectTemplate>> bodies;
    for (const PlacedObject& object : level.objects) {
        const auto role = object.kind->role;
        if ((role == ObjectKind::Role::Head || role == ObjectKind::Role::Body) && object.Bool("conducts") &&
            object.Bool("addsBody"))
            bodies.push_back(std::make_shared<const host::ObjectTemplate>(SpawnedBody(object, level)));
    }
    return bodies;
}

std::vector<ObjectKind> WormKinds() {
    ObjectKind head;
    head.name = "head";
    head.role = ObjectKind::Role::Head;
    head.fields = SegmentKindFields(false);
    head.node = HeadNode;
    head.check = CheckSegment;
    head.covers = OwnCell;
    head.build = BuildHead;

    ObjectKind body;
    body.name = "body";
    body.role = ObjectKind::Role::Body;
    body.fields = SegmentKindFields(true);
    body.node = BodyNode;
    body.check = CheckSegment;
    body.covers = OwnCell;
    body.build = BuildBody;

    return {head, body};
}

}  // namespace annelid
