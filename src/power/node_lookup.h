#pragma once

#include <cstdint>
#include <vector>

#include "host/core/int2.h"

namespace host {
class GameObject;
}

namespace annelid {

class Entity;
class PowerTransmitter;

// The node on an object: the first live PowerTransmitter among its components, as
// GetComponent finds it. Whether a component type is a node is worked out once per
// type rather than cast anew at every lookup.
PowerTransmitter* NodeOn(const host::GameObject& object);

// The node on the entity `occupant` (as NodeOn of its object).
PowerTransmitter* NodeOn(const Entity& occupant);

// While a propagation runs nothing moves, so the simulation files the nodes it
// knows by their entity's anchor cell once; every lookup in the meantime reads
// one array slot instead of walking the occupant's components. Anchors outside
// the grid, and entities with a node the simulation does not know, take the walk.
// The nodes are filed on the first lookup: a network that never looks a node up
// by its cell (a lone source) pays nothing.
class NodeIndexScope {
public:
    // The index's memory, kept by the caller from one propagation to the next so
    // that none allocates or clears the whole grid: between scopes every slot is empty.
    struct Storage {
        std::vector<PowerTransmitter*> byAnchor;
        std::vector<size_t> filled;
    };

    // `nodes` is read when the first lookup files them, so it must outlive the scope.
    NodeIndexScope(int32_t width, int32_t height, const std::vector<PowerTransmitter*>& nodes,
                   Storage& storage);
    ~NodeIndexScope();
    NodeIndexScope(const NodeIndexScope&) = delete;
    NodeIndexScope& operator=(const NodeIndexScope&) = delete;

private:
    friend PowerTransmitter* NodeOn(const Entity& occupant);

    void Build();

    int32_t width_;
    int32_t height_;
    const std::vector<PowerTransmitter*>& nodes_;
    Storage& storage_;
    NodeIndexScope* outer_;
    bool built_ = false;
};

}  // namespace annelid
