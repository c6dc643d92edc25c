#include "level/object_kinds.h"

namespace annelid {

namespace {

using namespace kind_parts;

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

host::TemplateNode BuildHead(const PlacedObject& head, const LevelPlan& level) {
    host::TemplateNode node = PlacedNode(head);
    node.components.push_back(Component("Head", SegmentFields(head, HeadFacing(head, level))));
    // A worm never moves itself when something shoves it along with others.
    node.components.push_back(
        Component("WormController", {{"isFixed", true}, {"pushable", head.Bool("pushable")}}));
    node.components.push_back(Component("MovementControllerRetrieverWorm"));
    node.components.push_back(Component("WormCommandGenerator"));
    return node;
}

// Loose bodies need the snapshot too, or a restart would leave them where they were pushed.
host::TemplateNode BuildBody(const PlacedObject& body, const LevelPlan& level) {
    host::TemplateNode node = PlacedNode(body);
    node.components.push_back(Component("Body", SegmentFields(body, BodyFacing(body, level))));
    node.components.push_back(Component("PushableWormPartController", {{"pushable", body.Bool("pushable")}}));
    node.components.push_back(Component("MovementControllerRetrieverWorm"));
    node.components.push_back(Component("WormCommandGenerator"));
    return node;
}

}  // namespace

std::vector<ObjectKind> WormKinds() {
    ObjectKind head;
    head.name = "head";
    head.role = ObjectKind::Role::Head;
    head.fields = {{"face", FieldType::Face, {}}, {"pushable", FieldType::Bool, false}};
    head.covers = OwnCell;
    head.build = BuildHead;

    ObjectKind body;
    body.name = "body";
    body.role = ObjectKind::Role::Body;
    body.fields = {{"face", FieldType::Face, {}}, {"pushable", FieldType::Bool, true}};
    body.covers = OwnCell;
    body.build = BuildBody;

    return {head, body};
}

}  // namespace annelid
