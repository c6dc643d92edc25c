#include "power/node_lookup.h"

#include <algorithm>
#include <typeinfo>

#include "host/core/game_object.h"
#include "power/power_transmitter.h"
#include "power/type_facts.h"

namespace annelid {

namespace {

// Facts about types, never about objects: a level has a few dozen component types.
// Each thread learns them for itself, so lookups need no lock.
bool IsNodeType(const host::Component& component) {
    thread_local TypeFacts nodeTypes;
    return nodeTypes.Get(typeid(component),
                         [&] { return dynamic_cast<const PowerTransmitter*>(&component) != nullptr; });
}

// The scope of the propagation running on this thread; levels on other threads have their own.
thread_local NodeIndexScope* active = nullptr;
thread_local uint64_t filings = 0;

}  // namespace

PowerTransmitter* NodeOn(const host::GameObject& object) {
    for (const auto& component : object.Components()) {
        if (!component->IsDestroyed() && IsNodeType(*component))
            return static_cast<PowerTransmitter*>(component.get());
    }
    return nullptr;
}

PowerTransmitter* NodeOn(const Entity& occupant) {
    if (const NodeIndexScope* index = NodeIndexScope::Filed()) {
        if (const FiledNode* filed = index->At(occupant.position, occupant))
            return filed->node;
    }
    return NodeOn(occupant.gameObject());
}

const NodeIndexScope* NodeIndexScope::Filed() {
    NodeIndexScope* index = active;
    if (index && index->filing_ == 0)
        index->Build();
    return index;
}

const FiledNode* NodeIndexScope::Of(const PowerTransmitter& node) const {
    return node.filedIn_ == filing_ ? &storage_.records[node.filedAt_] : nullptr;
}

NodeIndexScope::NodeIndexScope(int32_t width, int32_t height, const std::vector<PowerTransmitter*>& nodes,
                               Storage& storage)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      nodes_(nodes),
      storage_(storage),
      outer_(active) {
    active = this;
}

// Nodes come in collection order, which is each object's component order, so an
// object's first node is the one filed, as NodeOn would find it. Two entities
// anchored on one cell (a plate under a block) leave the later one to the walk.
// One pass over every node, each independent of the last, costs far less than the
// scattered reads of the same nodes that the propagation would otherwise make.
void NodeIndexScope::Build() {
    filing_ = ++filings;
    const size_t cells = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    if (storage_.byAnchor.size() != cells)
        storage_.byAnchor.assign(cells, 0);
    storage_.filled.clear();
    storage_.records.clear();
    storage_.cells.clear();
    for (PowerTransmitter* node : nodes_) {
        const Entity* entity = node->IsDestroyed() ? nullptr : node->Entity();
        if (!entity)
            continue;
        const host::Int2 at = entity->position;
        if (at.x < 0 || at.y < 0 || at.x >= width_ || at.y >= height_)
            continue;
        const size_t index =
            static_cast<size_t>(at.y) * static_cast<size_t>(width_) + static_cast<size_t>(at.x);
        uint32_t& slot = storage_.byAnchor[index];
        if (slot)
            continue;
        File(*node, *entity, slot);
        storage_.filled.push_back(index);
    }
}

void NodeIndexScope::File(PowerTransmitter& node, const Entity& entity, uint32_t& slot) {
    FiledNode filed;
    filed.entity = &entity;
    filed.node = &node;
    filed.carries = node.CanTransferPower();
    filed.transparent = entity.transparent;
    filed.exact = entity.TurnsExactly();
    filed.firstCell = static_cast<uint32_t>(storage_.cells.size());
    const auto sockets = CellsOf(node.sockets);
    const auto sources = CellsOf(node.source);
    filed.socketCount = static_cast<uint32_t>(sockets.size());
    filed.sourceCount = static_cast<uint32_t>(sources.size());
    entity.AppendToWorld(sockets, storage_.cells);
    entity.AppendToWorld(sources, storage_.cells);
    node.filedIn_ = filing_;
    node.filedAt_ = static_cast<uint32_t>(storage_.records.size());
    storage_.records.push_back(filed);
    slot = static_cast<uint32_t>(storage_.records.size());
}

NodeIndexScope::~NodeIndexScope() {
    if (filing_ != 0) {
        for (size_t index : storage_.filled)
            storage_.byAnchor[index] = 0;
        storage_.filled.clear();
    }
    active = outer_;
}

}  // namespace annelid
