#include "level/object_kinds.h"
#include "level/power_node.h"

namespace annelid {

namespace {

using namespace kind_parts;
using namespace node_parts;

std::vector<CoveredCell> OwnCell(const PlacedObject& object) {
    return {{object.at, "at"}};
}

// A head faces away from its first body unless the file says otherwise.
host::Int2 HeadFacing(const PlacedObject& head, const LevelPlan& level) {
    if (auto face = head.Cell("face"))
        return *face;
    // With the head at (4, 2) and its first body at (3, 2) the facing is (1, 0). A head without a
    // body faces left.
    const PlacedObject* body = level.FirstBody(head);
    return body ? head.at - body->at : host::Int2::Left();
}

// An attached body faces the segment it follows.
host::Int2 BodyFacing(const PlacedObject& body, const LevelPlan& level) {
    if (auto face = body.Cell("face"))
        return *face;
    // With the leader at (4, 2) and the body at (3, 2) the facing is (1, 0). The difference is a
    // single step only when the two are neighbours. A loose body has no leader and faces left.
    const PlacedObject* leader = level.Leader(body);
    return leader ? leader->at - body.at : host::Int2::Left();
}

// A segment fills only its own cell, so the facing has no effect on what it covers.
host::FieldValue::Record SegmentFields(const PlacedObject& object, host::Int2 facing) {
    return {{"position", CellValue(object.at)},
            {"direction", CellValue(facing)},
            {"cells", CellsValue({host::Int2::Zero()})}};
}

// A conducting segment's sockets turn with it, from the facing it starts with.
void AddConduction(host::TemplateNode& node, const PlacedObject& part, host::Int2 facing) {
    if (!part.Bool("conducts"))
        return;
    node.components.push_back(Component("PowerWormPart", NodeRecord(part, facing)));
    if (part.Given("wireless"))
        node.components.push_back(
            Component("WirelessTransmission", {{"distance", part.Integer("wireless") + 1}}));
}

// Uses the same facing as BuildHead, so the node that is planned and checked is the one that gets
// built.
std::optional<NodePlan> HeadNode(const PlacedObject& head, const LevelPlan& level) {
    if (!head.Bool("conducts"))
        return std::nullopt;
    return PlanNode(head, HeadFacing(head, level));
}

// Takes its facing from BodyFacing, as BuildBody does, for the same agreement between plan and
// template.
std::optional<NodePlan> BodyNode(const PlacedObject& body, const LevelPlan& level) {
    if (!body.Bool("conducts"))
        return std::nullopt;
    return PlanNode(body, BodyFacing(body, level));
}

void CheckSegment(const PlacedObject& part, const LevelPlan& level, LevelErrors& errors) {
    if (!part.Bool("conducts")) {
        for (const char* field : {"sockets", "source", "isSource", "isInverted", "isActionInverted",
                                  "feedsGrid", "fromGrid", "priority", "wireless"}) {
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
                                     {"wireless", FieldType::Integer, {}}};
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
    AddConduction(node, head, HeadFacing(head, level));
    return node;
}

// Loose bodies need the snapshot too, or a restart would leave them where they were pushed.
host::TemplateNode BuildBody(const PlacedObject& body, const LevelPlan& level) {
    host::TemplateNode node = PlacedNode(body);
    node.components.push_back(Component("Body", SegmentFields(body, BodyFacing(body, level))));
    node.components.push_back(Component("PushableWormPartController", {{"pushable", body.Bool("pushable")}}));
    node.components.push_back(Component("MovementControllerRetrieverWorm"));
    node.components.push_back(Component("WormCommandGenerator"));
    AddConduction(node, body, BodyFacing(body, level));
    return node;
}

}  // namespace

// The boolean passed to SegmentKindFields is the default for "pushable": off for heads, on for
// bodies.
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
