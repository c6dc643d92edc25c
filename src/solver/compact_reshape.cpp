#include <algorithm>
#include <stdexcept>

#include "solver/compact_level.h"
#include "solver/compact_lists.h"

namespace annelid {

using compact::Holds;
using compact::HoldsCell;

// Powered, the expander runs from each of its first cells along its facing
// over free cells and its own; unpowered, it goes back to them. Only a change
// in the number of cells is a change.
void CompactLevel::AskToExpand(CompactState& state, const Action& action, bool powered, Turn& turn) const {
    CompactEntity& e = state.entities[static_cast<size_t>(action.entity)];
    const auto from = static_cast<uint32_t>(deedCells_.size());
    const std::vector<host::Int2>& first = growFrom_[static_cast<size_t>(action.from)];
    if (!powered) {
        deedCells_.insert(deedCells_.end(), first.begin(), first.end());
    } else if (action.range >= 0) {
        const int32_t size = e.direction == host::Int2::Zero() ? 0 : action.range;
        for (host::Int2 start : first) {
            for (int32_t i = 0; i <= size; ++i) {
                const host::Int2 offset = start + e.direction * i;
                const host::Int2 cell = e.position + offset;
                const int32_t occupant = OccupantAt(state, cell);
                if (!expandStops_.empty() && HoldsCell(expandStops_, cell))
                    break;
                if (occupant < 0 ? Terrain(cell) : !Holds(expandIgnore_, occupant))
                    break;
                if (std::find(deedCells_.begin() + from, deedCells_.end(), offset) == deedCells_.end())
                    deedCells_.push_back(offset);
            }
        }
    }
    const auto count = static_cast<uint32_t>(deedCells_.size()) - from;
    if (count == e.cellCount) {
        deedCells_.resize(from);
        return;
    }
    const bool was = e.count != 0;
    e.count = powered ? 1 : 0;
    deeds_.push_back(
        {ActionKind::Expand, action.entity, static_cast<int32_t>(from), static_cast<int32_t>(count)});
    // The network must look again once the new shape stands.
    if (powered != was)
        turn.updateNetwork = true;
}

// A segment cut loose has no worm to grow, and a destroyed head is about to be undone.
void CompactLevel::AskForBody(const CompactState& state, int32_t segment, int32_t prefab) const {
    auto at = [&state](int32_t k) -> const CompactEntity& { return state.entities[static_cast<size_t>(k)]; };
    int32_t head = segment;
    while (at(head).parent >= 0)
        head = at(head).parent;
    if (FixedOf(state, head).kind != Kind::Head || at(head).destroyed)
        return;
    int32_t last = head;
    while (at(last).child >= 0)
        last = at(last).child;
    const host::Int2 facing =
        at(last).parent >= 0 ? at(at(last).parent).position - at(last).position : at(last).direction;
    const host::Int2 cell = at(last).position - facing;
    if (OccupantAt(state, cell) >= 0 || Terrain(cell))
        return;
    deeds_.push_back({ActionKind::AddBody, head, prefab, static_cast<int32_t>(growths_.size())});
    growths_.push_back({cell, facing});
}

// The body is made whatever becomes of it; it joins the tail as the tail is now,
// unless the worm has finished meanwhile.
void CompactLevel::Grow(CompactState& state, const Deed& deed, Turn& turn) const {
    Growth& growth = growths_[static_cast<size_t>(deed.more)];
    if (state.entities.size() + 1 >= 255)
        throw std::runtime_error("a worm grew more bodies than the compact cell table holds");
    CompactEntity body;
    body.position = growth.cell;
    body.direction = growth.facing;
    body.origin = static_cast<int16_t>(deed.range);
    body.cellAt = static_cast<uint16_t>(state.cells.size());
    body.cellCount = 1;
    state.cells.push_back(host::Int2::Zero());
    state.entities.push_back(body);
    const auto made = static_cast<int32_t>(state.entities.size() - 1);
    state.entities.back().shape = ShapeOf(state, made);
    growth.made = -1;
    if (state.entities[static_cast<size_t>(deed.entity)].completed)
        return;
    int32_t last = deed.entity;
    while (state.entities[static_cast<size_t>(last)].child >= 0)
        last = state.entities[static_cast<size_t>(last)].child;
    state.entities[static_cast<size_t>(last)].child = static_cast<int16_t>(made);
    state.entities.back().parent = static_cast<int16_t>(last);
    growth.made = made;
    turn.updateNetwork = true;
}

}  // namespace annelid
