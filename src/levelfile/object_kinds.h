#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/object_template.h"
#include "levelfile/level_error.h"
#include "levelfile/level_plan.h"

namespace annelid {

enum class FieldType {
    Bool,     // true or false
    Integer,  // a whole number
    Text,     // a string
    Cell,     // [x, y]
    Cells,    // [[x, y], ...], no cell twice
    Face,     // "L", "R", "U" or "D"
};

// One field a kind accepts besides `id`, `kind` and `at`.
struct KindField {
    std::string name;
    FieldType type;
    // The value when the field is left out; nothing means the loader derives it.
    KindValue fallback;
};

// A cell an object covers in the cell table, and the field that put it there.
struct CoveredCell {
    host::Int2 cell;
    std::string field;
};

// Where a placed power node looks and connects, in world cells at its authored
// place and facing: what the level-wide power rules compare between nodes.
struct NodePlan {
    host::Int2 facing = host::Int2::Left();
    std::vector<host::Int2> sockets;
    std::vector<host::Int2> source;
};

// What the loader knows of one kind of level object: the fields it takes, the
// cells it covers, the rules it adds and the scene object it becomes.
struct ObjectKind {
    std::string name;
    std::vector<KindField> fields;
    // The role the level-wide rules give the object.
    enum class Role { Head, Body, Goal, Other } role = Role::Other;
    std::function<std::vector<CoveredCell>(const PlacedObject&)> covers;
    // Rules of this kind beyond the level-wide ones; may be empty.
    std::function<void(const PlacedObject&, const LevelPlan&, LevelErrors&)> check;
    // The object's power node, if it carries one (lines do not: they join by grid).
    std::function<std::optional<NodePlan>(const PlacedObject&, const LevelPlan&)> node;
    // Called only on a level that passed every check.
    std::function<host::TemplateNode(const PlacedObject&, const LevelPlan&)> build;
};

// Every kind a level file may use, in the order the documentation lists them.
// A new kind goes into one of the kinds_*.cpp files and into this list.
std::span<const ObjectKind> ObjectKinds();
const ObjectKind* FindObjectKind(std::string_view name);

std::vector<ObjectKind> WormKinds();
std::vector<ObjectKind> BlockKinds();
std::vector<ObjectKind> GoalKinds();
std::vector<ObjectKind> PowerKinds();
std::vector<ObjectKind> ActionKinds();

// Pieces the kinds share when they build their scene objects.
namespace kind_parts {
host::TemplateNode PlacedNode(const PlacedObject& object);
host::FieldValue CellValue(host::Int2 cell);
host::FieldValue CellsValue(const std::vector<host::Int2>& cells);
host::FieldValue LinkTo(const std::string& id);
host::TemplateComponent Component(std::string type, host::FieldValue::Record fields = {});
// The direction of a face letter; (0, 0) for anything else.
host::Int2 FaceDirection(std::string_view face);
char FaceLetter(host::Int2 direction);
}  // namespace kind_parts

}  // namespace annelid
