#include "levelfile/object_kinds.h"

#include <algorithm>

namespace annelid {

std::span<const ObjectKind> ObjectKinds() {
    static const std::vector<ObjectKind> kinds = [] {
        std::vector<ObjectKind> all;
        for (auto group : {WormKinds, BlockKinds, GoalKinds, PowerKinds, ActionKinds}) {
            for (ObjectKind& kind : group())
                all.push_back(std::move(kind));
        }
        return all;
    }();
    return kinds;
}

const ObjectKind* FindObjectKind(std::string_view name) {
    for (const ObjectKind& kind : ObjectKinds()) {
        if (kind.name == name)
            return &kind;
    }
    return nullptr;
}

bool PlacedObject::Bool(std::string_view field) const {
    auto it = values.find(field);
    return it != values.end() && std::holds_alternative<bool>(it->second) && std::get<bool>(it->second);
}

int32_t PlacedObject::Integer(std::string_view field) const {
    auto it = values.find(field);
    return it != values.end() && std::holds_alternative<int32_t>(it->second) ? std::get<int32_t>(it->second)
                                                                             : 0;
}

const std::string& PlacedObject::Text(std::string_view field) const {
    static const std::string none;
    auto it = values.find(field);
    return it != values.end() && std::holds_alternative<std::string>(it->second)
               ? std::get<std::string>(it->second)
               : none;
}

std::optional<host::Int2> PlacedObject::Cell(std::string_view field) const {
    auto it = values.find(field);
    if (it == values.end() || !std::holds_alternative<host::Int2>(it->second))
        return std::nullopt;
    return std::get<host::Int2>(it->second);
}

const std::vector<host::Int2>& PlacedObject::Cells(std::string_view field) const {
    static const std::vector<host::Int2> none;
    auto it = values.find(field);
    return it != values.end() && std::holds_alternative<std::vector<host::Int2>>(it->second)
               ? std::get<std::vector<host::Int2>>(it->second)
               : none;
}

const PlacedObject* LevelPlan::Find(std::string_view id) const {
    for (const PlacedObject& object : objects) {
        if (object.id == id)
            return &object;
    }
    return nullptr;
}

uint8_t LevelPlan::TerrainAt(host::Int2 cell) const {
    if (!Inside(cell))
        return 1;
    return terrain[static_cast<size_t>(cell.x) + static_cast<size_t>(cell.y) * static_cast<size_t>(width)];
}

const PlacedObject* LevelPlan::Leader(const PlacedObject& body) const {
    for (const WormPlan& worm : worms) {
        for (size_t k = 0; k < worm.body.size(); ++k) {
            if (worm.body[k] == body.id)
                return Find(k == 0 ? worm.head : worm.body[k - 1]);
        }
    }
    return nullptr;
}

const PlacedObject* LevelPlan::FirstBody(const PlacedObject& head) const {
    for (const WormPlan& worm : worms) {
        if (worm.head == head.id && !worm.body.empty())
            return Find(worm.body.front());
    }
    return nullptr;
}

namespace kind_parts {

host::TemplateNode PlacedNode(const PlacedObject& object) {
    host::TemplateNode node;
    node.name = object.id;
    node.position = host::Vec3(static_cast<float>(object.at.x), 0.0f, static_cast<float>(object.at.y));
    return node;
}

host::FieldValue CellValue(host::Int2 cell) {
    return host::FieldValue::List{host::FieldValue(cell.x), host::FieldValue(cell.y)};
}

host::FieldValue CellsValue(const std::vector<host::Int2>& cells) {
    host::FieldValue::List list;
    for (host::Int2 cell : cells)
        list.push_back(CellValue(cell));
    return list;
}

host::FieldValue LinkTo(const std::string& id) {
    return host::ObjectLink{id, nullptr, ""};
}

host::TemplateComponent Component(std::string type, host::FieldValue::Record fields) {
    host::TemplateComponent component;
    component.type = std::move(type);
    component.fields = std::move(fields);
    return component;
}

host::Int2 FaceDirection(std::string_view face) {
    if (face == "L")
        return host::Int2::Left();
    if (face == "R")
        return host::Int2::Right();
    if (face == "U")
        return host::Int2::Up();
    if (face == "D")
        return host::Int2::Down();
    return host::Int2::Zero();
}

char FaceLetter(host::Int2 direction) {
    if (direction == host::Int2::Left())
        return 'L';
    if (direction == host::Int2::Right())
        return 'R';
    if (direction == host::Int2::Up())
        return 'U';
    if (direction == host::Int2::Down())
        return 'D';
    return '?';
}

}  // namespace kind_parts

}  // namespace annelid
