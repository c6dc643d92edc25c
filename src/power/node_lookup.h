#pragma once

#include <cstdint>
#include <span>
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

// What a propagation asks of a node, copied out of the node and its entity once:
// testing a neighbour then reads this small record instead of the neighbour's
// node, entity and cell lists, which lie far apart in memory and, in a large
// network, are rarely still in the cache when the test comes.
struct FiledNode {
    const Entity* entity = nullptr;
    PowerTransmitter* node = nullptr;
    // The node's sockets, then its source cells, as grid cells: from `firstCell` of the filing's list.
    uint32_t firstCell = 0;
    uint32_t socketCount = 0;
    uint32_t sourceCount = 0;
    // CanTransferPower(), which nothing changes while a propagation runs.
    bool carries = false;
    // The entity's own flag: a beam passes through it.
    bool transparent = false;
    // The entity turns by one of the exact quarter-turn maps, so a grid cell is one
    // of its sockets exactly when it is one of the socket cells listed here.
    bool exact = false;
};

// While a propagation runs nothing moves, so the simulation files the nodes it
// knows by their entity's anchor cell once; every lookup in the meantime reads
// one array slot instead of walking the occupant's components. Anchors outside
// the grid, and entities with a node the simulation does not know, take the walk.
// The nodes are filed on the first lookup: a network that never looks a node up
// (no propagation reaches an expansion) pays nothing.
class NodeIndexScope {
public:
    // The index's memory, kept by the caller from one propagation to the next so
    // that none allocates or clears the whole grid: between scopes every slot is empty.
    struct Storage {
        // By cell: 1 + the place of the record of the node anchored there, 0 for none.
        std::vector<uint32_t> byAnchor;
        std::vector<size_t> filled;
        // In collection order.
        std::vector<FiledNode> records;
        std::vector<host::Int2> cells;
    };

    // `nodes` is read when the first lookup files them, so it must outlive the scope.
    // A scope opened inside another needs storage of its own.
    NodeIndexScope(int32_t width, int32_t height, const std::vector<PowerTransmitter*>& nodes,
                   Storage& storage);
    ~NodeIndexScope();
    NodeIndexScope(const NodeIndexScope&) = delete;
    NodeIndexScope& operator=(const NodeIndexScope&) = delete;

    // The index of the propagation running on this thread, its nodes filed; null outside one.
    static const NodeIndexScope* Filed();

    // The record of `node`; null when the node is left to the walk.
    const FiledNode* Of(const PowerTransmitter& node) const;
    // The record of the node on `occupant` when `occupant` is anchored on `cell`; null
    // when the walk must answer (as for NodeOn).
    const FiledNode* At(host::Int2 cell, const Entity& occupant) const {
        if (cell.x < 0 || cell.y < 0 || cell.x >= width_ || cell.y >= height_)
            return nullptr;
        const uint32_t slot = storage_.byAnchor[static_cast<size_t>(cell.y) * static_cast<size_t>(width_) +
                                                static_cast<size_t>(cell.x)];
        const FiledNode* filed = slot ? &storage_.records[slot - 1] : nullptr;
        return filed && filed->entity == &occupant ? filed : nullptr;
    }
    std::span<const host::Int2> Sockets(const FiledNode& filed) const {
        return {storage_.cells.data() + filed.firstCell, filed.socketCount};
    }
    std::span<const host::Int2> Sources(const FiledNode& filed) const {
        return {storage_.cells.data() + filed.firstCell + filed.socketCount, filed.sourceCount};
    }

private:
    void Build();
    void File(PowerTransmitter& node, const Entity& entity, uint32_t& slot);

    int32_t width_;
    int32_t height_;
    const std::vector<PowerTransmitter*>& nodes_;
    Storage& storage_;
    NodeIndexScope* outer_;
    // Which filing a node's own note of its record belongs to: every scope that
    // files takes a new number, so a note left by an earlier one is never read.
    uint64_t filing_ = 0;
};

}  // namespace annelid
