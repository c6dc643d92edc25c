#include <map>
#include <set>
#include <vector>

#include "levelfile/level_power_rules.h"
#include "levelfile/level_steps.h"
#include "levelfile/object_kinds.h"

namespace annelid {

namespace {

std::string CellText(host::Int2 cell) {
    return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
}

bool Adjacent(host::Int2 a, host::Int2 b) {
    const host::Int2 d = a - b;
    return (d.x == 0 && (d.y == 1 || d.y == -1)) || (d.y == 0 && (d.x == 1 || d.x == -1));
}

// Every object stands inside the grid on open floor, and no two share a cell of the cell table.
void CheckPlacement(const LevelPlan& level, LevelErrors& errors) {
    std::map<host::Int2, const PlacedObject*> taken;
    for (const PlacedObject& object : level.objects) {
        if (!level.Inside(object.at)) {
            errors.Add(object.id, "at",
                       "cell " + CellText(object.at) + " is outside the " + std::to_string(level.width) +
                           "x" + std::to_string(level.height) + " grid");
            continue;
        }
        for (const CoveredCell& covered : object.kind->covers(object)) {
            if (!level.Inside(covered.cell)) {
                errors.Add(object.id, covered.field,
                           "cell " + CellText(covered.cell) + " is outside the " +
                               std::to_string(level.width) + "x" + std::to_string(level.height) + " grid");
                continue;
            }
            if (level.TerrainAt(covered.cell) != 0) {
                errors.Add(object.id, covered.field, "cell " + CellText(covered.cell) + " is terrain");
                continue;
            }
            auto [it, inserted] = taken.emplace(covered.cell, &object);
            if (!inserted) {
                errors.Add(
                    object.id, covered.field,
                    "cell " + CellText(covered.cell) + " is already taken by '" + it->second->id + "'");
            }
        }
        // A goal's pad is never one of its cells, so the cells above do not reach it.
        const bool standsOnAt =
            object.kind->role == ObjectKind::Role::Goal || object.kind->covers(object).empty();
        if (standsOnAt && level.TerrainAt(object.at) != 0)
            errors.Add(object.id, "at", "cell " + CellText(object.at) + " is terrain");
    }
}

// Goals sit on free pads: a worm starting there would finish before the first move.
void CheckGoals(const LevelPlan& level, LevelErrors& errors) {
    // The segments on each cell, in object order, so that each goal looks at its own cell only.
    std::map<host::Int2, std::vector<const PlacedObject*>> segments;
    for (const PlacedObject& object : level.objects) {
        const auto role = object.kind->role;
        if (role == ObjectKind::Role::Head || role == ObjectKind::Role::Body)
            segments[object.at].push_back(&object);
    }
    std::map<host::Int2, const PlacedObject*> pads;
    for (const PlacedObject& goal : level.objects) {
        if (goal.kind->role != ObjectKind::Role::Goal)
            continue;
        auto [it, inserted] = pads.emplace(goal.at, &goal);
        if (!inserted)
            errors.Add(goal.id, "at", "goal '" + it->second->id + "' is on this cell already");
        auto on = segments.find(goal.at);
        if (on == segments.end())
            continue;
        for (const PlacedObject* segment : on->second)
            errors.Add(goal.id, "at", "worm segment '" + segment->id + "' starts on the goal");
    }
}

void CheckWorms(const LevelPlan& level, LevelErrors& errors) {
    std::set<std::string> heads;
    std::map<std::string, std::string> bodyOwner;
    for (const WormPlan& worm : level.worms) {
        if (level.unparsed.count(worm.head))
            continue;
        const PlacedObject* head = level.Find(worm.head);
        if (!head) {
            errors.Add(worm.head, "head", "no object has this id");
            continue;
        }
        if (head->kind->role != ObjectKind::Role::Head) {
            errors.Add(worm.head, "head", "a worm starts with a head, not a " + head->kind->name);
            continue;
        }
        if (!heads.insert(worm.head).second) {
            errors.Add(worm.head, "head", "the head has a second entry in the worm list");
            continue;
        }
        const PlacedObject* ahead = head;
        for (const std::string& id : worm.body) {
            if (level.unparsed.count(id)) {
                ahead = nullptr;
                continue;
            }
            const PlacedObject* body = level.Find(id);
            if (!body) {
                errors.Add(worm.head, "body", "no object has the id '" + id + "'");
                ahead = nullptr;
                continue;
            }
            if (body->kind->role != ObjectKind::Role::Body) {
                errors.Add(worm.head, "body", "'" + id + "' is a " + body->kind->name + ", not a body");
                ahead = nullptr;
                continue;
            }
            auto [it, inserted] = bodyOwner.emplace(id, worm.head);
            if (!inserted) {
                errors.Add(worm.head, "body",
                           "body '" + id + "' is already part of worm '" + it->second + "'");
                ahead = nullptr;
                continue;
            }
            if (ahead && !Adjacent(ahead->at, body->at)) {
                errors.Add(worm.head, "body",
                           "body '" + id + "' at " + CellText(body->at) + " is not next to '" + ahead->id +
                               "' at " + CellText(ahead->at));
            }
            ahead = body;
        }
    }
}

}  // namespace

void CheckLevelPlan(const LevelPlan& level, LevelErrors& errors) {
    CheckPlacement(level, errors);
    CheckGoals(level, errors);
    CheckWorms(level, errors);
    CheckPowerPlan(level, errors);
    for (const PlacedObject& object : level.objects) {
        if (object.kind->check)
            object.kind->check(object, level, errors);
    }

    bool anyHead = false;
    bool anyGoal = false;
    for (const PlacedObject& object : level.objects) {
        anyHead = anyHead || object.kind->role == ObjectKind::Role::Head;
        anyGoal = anyGoal || object.kind->role == ObjectKind::Role::Goal;
    }
    // A broken object may be the missing head or goal, and it has been reported already.
    const bool anyBroken = !level.unparsed.empty();
    if (!anyHead && !anyBroken)
        errors.Add("", "objects", "the level has no worm head");
    if (!anyGoal && !anyBroken)
        errors.Add("", "objects", "the level has no goal");
}

}  // namespace annelid
