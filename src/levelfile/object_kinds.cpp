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

const LevelPlan::Lookup& LevelPlan::Filed() const {
    Lookup& l = lookup_;
    if (l.built && l.objectsData == objects.data() && l.objectsSize == objects.size() &&
        l.wormsData == worms.data() && l.wormsSize == worms.size())
        return l;
    l.objectById.clear();
    l.bodyPlace.clear();
    l.wormWithBody.clear();
    for (size_t k = 0; k < objects.size(); ++k)
        l.objectById.emplace(objects[k].id, k);
    for (size_t w = 0; w < worms.size(); ++w) {
        if (!worms[w].body.empty())
            l.wormWithBody.emplace(worms[w].head, w);
        for (size_t k = 0; k < worms[w].body.size(); ++k)
            l.bodyPlace.emplace(worms[w].body[k], std::pair{w, k});
    }
    l.objectsData = objects.data();
    l.objectsSize = objects.size();
    l.wormsData = worms.data();
    l.wormsSize = worms.size();
    l.built = true;
    return l;
}

const PlacedObject* LevelPlan::Find(std::string_view id) const {
    const Lookup& l = Filed();
    auto it = l.objectById.find(id);
    return it != l.objectById.end() ? &objects[it->second] : nullptr;
}

uint8_t LevelPlan::TerrainAt(host::Int2 cell) const {
    if (!Inside(cell))
        return 1;
    return terrain[static_cast<size_t>(cell.x) + static_cast<size_t>(cell.y) * static_cast<size_t>(width)];
}

const PlacedObject* LevelPlan::Leader(const PlacedObject& body) const {
    const Lookup& l = Filed();
    auto it = l.bodyPlace.find(body.id);
    if (it == l.bodyPlace.end())
        return nullptr;
    const auto [w, k] = it->second;
    return Find(k == 0 ? worms[w].head : worms[w].body[k - 1]);
}

const PlacedObject* LevelPlan::FirstBody(const PlacedObject& head) const {
    const Lookup& l = Filed();
    auto it = l.wormWithBody.find(head.id);
    return it != l.wormWithBody.end() ? Find(worms[it->second].body.front()) : nullptr;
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
