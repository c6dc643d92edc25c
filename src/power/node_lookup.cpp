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

}  // namespace

PowerTransmitter* NodeOn(const host::GameObject& object) {
    for (const auto& component : object.Components()) {
        if (!component->IsDestroyed() && IsNodeType(*component))
            return static_cast<PowerTransmitter*>(component.get());
    }
    return nullptr;
}

PowerTransmitter* NodeOn(const Entity& occupant) {
    if (NodeIndexScope* index = active) {
        if (!index->built_)
            index->Build();
        const host::Int2 at = occupant.position;
        if (at.x >= 0 && at.y >= 0 && at.x < index->width_ && at.y < index->height_) {
            PowerTransmitter* node =
                index->storage_.byAnchor[static_cast<size_t>(at.y) * index->width_ + at.x];
            if (node && node->_entity == &occupant)
                return node;
        }
    }
    return NodeOn(occupant.gameObject());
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
void NodeIndexScope::Build() {
    built_ = true;
    const size_t cells = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    if (storage_.byAnchor.size() != cells)
        storage_.byAnchor.assign(cells, nullptr);
    storage_.filled.clear();
    for (PowerTransmitter* node : nodes_) {
        const Entity* entity = node->IsDestroyed() ? nullptr : node->Entity();
        if (!entity)
            continue;
        const host::Int2 at = entity->position;
        if (at.x < 0 || at.y < 0 || at.x >= width_ || at.y >= height_)
            continue;
        const size_t index =
            static_cast<size_t>(at.y) * static_cast<size_t>(width_) + static_cast<size_t>(at.x);
        PowerTransmitter*& slot = storage_.byAnchor[index];
        if (!slot) {
            slot = node;
            storage_.filled.push_back(index);
        }
    }
}

NodeIndexScope::~NodeIndexScope() {
    if (built_) {
        for (size_t index : storage_.filled)
            storage_.byAnchor[index] = nullptr;
        storage_.filled.clear();
    }
    active = outer_;
}

}  // namespace annelid
