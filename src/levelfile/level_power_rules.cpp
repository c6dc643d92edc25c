#include "levelfile/level_power_rules.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "levelfile/object_kinds.h"

namespace annelid {

namespace {

std::string CellText(host::Int2 cell) {
    return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
}

bool Contains(const std::vector<host::Int2>& cells, host::Int2 cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

bool HasComponent(const host::TemplateNode& node, std::initializer_list<std::string_view> types) {
    return std::any_of(node.components.begin(), node.components.end(), [&](const host::TemplateComponent& c) {
        return std::find(types.begin(), types.end(), c.type) != types.end();
    });
}

void CheckNodeTree(const host::TemplateNode& node, LevelErrors& errors) {
    const bool isNode =
        HasComponent(node, {"PowerMachine", "PowerButton", "PowerLine", "PowerCounter",
                            "PowerTransmitterMystic", "PowerWormPart", "PowerTransmitterPluggable"});
    if (isNode && !HasComponent(node, {"Entity", "Machine", "EndPoint", "Head", "Body"}))
        errors.Add(node.name, "", "a power node must sit on an entity, and this object has none");
    if (HasComponent(node, {"LaserTransmission", "WirelessTransmission"}) &&
        !HasComponent(node, {"PowerMachine", "PowerWormPart", "PowerTransmitterPluggable"}))
        errors.Add(node.name, "", "a laser or wireless link needs a power node on its object to carry it");
    for (const host::TemplateNode& child : node.children)
        CheckNodeTree(child, errors);
}

}  // namespace

void CheckPowerPlan(const LevelPlan& level, LevelErrors& errors) {
    std::map<host::Int2, const PlacedObject*> lines;
    for (const PlacedObject& object : level.objects) {
        if (object.kind->name != "line")
            continue;
        for (host::Int2 cell : object.Cells("path")) {
            auto [it, inserted] = lines.emplace(cell, &object);
            if (!inserted) {
                errors.Add(object.id, "path",
                           "cell " + CellText(cell) + " is on line '" + it->second->id + "' already");
                break;
            }
        }
    }
}

void WarnPowerPlan(const LevelPlan& level, LevelErrors& warnings) {
    struct Placed {
        const PlacedObject* object;
        NodePlan node;
        std::vector<host::Int2> cells;
    };
    std::vector<Placed> nodes;
    for (const PlacedObject& object : level.objects) {
        if (!object.kind->node)
            continue;
        if (std::optional<NodePlan> node = object.kind->node(object, level)) {
            std::vector<host::Int2> cells;
            for (const CoveredCell& covered : object.kind->covers(object))
                cells.push_back(covered.cell);
            nodes.push_back({&object, std::move(*node), std::move(cells)});
        }
    }
    // Which nodes cover each cell: a node's sockets then meet only the nodes they
    // touch, not every node of the level.
    std::unordered_map<host::Int2, std::vector<size_t>, host::Int2Hash> coveredBy;
    for (size_t k = 0; k < nodes.size(); ++k) {
        for (host::Int2 cell : nodes[k].cells)
            coveredBy[cell].push_back(k);
    }
    std::vector<size_t> reached;
    for (size_t ka = 0; ka < nodes.size(); ++ka) {
        const Placed& a = nodes[ka];
        reached.clear();
        for (host::Int2 socket : a.node.sockets) {
            auto it = coveredBy.find(socket);
            if (it != coveredBy.end())
                reached.insert(reached.end(), it->second.begin(), it->second.end());
        }
        // In the nodes' order, each once: the warnings come out as a walk over every pair gives them.
        std::sort(reached.begin(), reached.end());
        reached.erase(std::unique(reached.begin(), reached.end()), reached.end());
        for (size_t kb : reached) {
            if (kb == ka)
                continue;
            const Placed& b = nodes[kb];
            const bool bTakesA = std::any_of(a.node.source.begin(), a.node.source.end(),
                                             [&](host::Int2 cell) { return Contains(b.node.sockets, cell); });
            if (!bTakesA) {
                warnings.Add(a.object->id, "sockets",
                             "a socket reaches '" + b.object->id + "', but no socket of '" + b.object->id +
                                 "' covers a source cell of '" + a.object->id +
                                 "', so power never passes from it to '" + b.object->id + "'");
            }
        }
    }
}

void CheckPowerTemplate(const host::ObjectTemplate& level, LevelErrors& errors) {
    CheckNodeTree(level.root, errors);
}

}  // namespace annelid
