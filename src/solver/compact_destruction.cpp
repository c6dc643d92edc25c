#include <algorithm>
#include <stdexcept>

#include "solver/compact_level.h"
#include "solver/compact_lists.h"

namespace annelid {

using compact::Holds;
using compact::HoldsCell;

// The cells a cut leaves, in cell-list order, fall into pieces joined side by
// side, each in the order a breadth-first walk meets them (right, left, up,
// down); the block keeps the first, and each further one goes to a copy.
void CompactLevel::Split(CompactState& state, int32_t entity, const std::vector<host::Int2>& hits) const {
    cells_.clear();
    {
        const CompactEntity& e = state.entities[static_cast<size_t>(entity)];
        for (host::Int2 offset : CellsOf(state, entity)) {
            if (!HoldsCell(hits, e.position + offset))
                cells_.push_back(offset);
        }
    }
    std::vector<host::Int2>& remaining = cells_;
    std::vector<host::Int2> piece;
    bool first = true;
    while (!remaining.empty()) {
        piece.assign(1, remaining.front());
        for (size_t q = 0; q < piece.size(); ++q) {
            const host::Int2 cur = piece[q];
            for (host::Int2 step :
                 {host::Int2::Right(), host::Int2::Left(), host::Int2::Up(), host::Int2::Down()}) {
                const host::Int2 n = cur + step;
                if (HoldsCell(remaining, n) && !HoldsCell(piece, n))
                    piece.push_back(n);
            }
            remaining.erase(std::find(remaining.begin(), remaining.end(), cur));
        }
        if (first) {
            CompactEntity& e = state.entities[static_cast<size_t>(entity)];
            std::copy(piece.begin(), piece.end(), state.cells.begin() + e.cellAt);
            e.cellCount = static_cast<uint8_t>(piece.size());
            e.shape = ShapeOf(state, entity);
            first = false;
            continue;
        }
        CompactEntity copy = state.entities[static_cast<size_t>(entity)];
        copy.cellAt = static_cast<uint16_t>(state.cells.size());
        copy.cellCount = static_cast<uint8_t>(piece.size());
        state.cells.insert(state.cells.end(), piece.begin(), piece.end());
        if (state.entities.size() + 1 >= 255)
            throw std::runtime_error("a split made more pieces than the compact cell table holds");
        state.entities.push_back(copy);
        state.entities.back().shape = ShapeOf(state, static_cast<int32_t>(state.entities.size() - 1));
    }
    if (first) {
        state.entities[static_cast<size_t>(entity)].cellCount = 0;
        state.entities[static_cast<size_t>(entity)].shape = ShapeOf(state, entity);
    }
    state.entities[static_cast<size_t>(entity)].destroyed = true;
}

// Column by column, each in rising rows; only cells holding something the blast
// can destroy count as hit.
void CompactLevel::Blast(CompactState& state, int32_t bomb, int32_t range, Turn& turn) const {
    hitEntities_.clear();
    hits_.clear();
    if (range < 0)
        return;
    const host::Int2 at = state.entities[static_cast<size_t>(bomb)].position;
    // Cut to the grid: a huge authored range costs no more than the level is large.
    const int64_t r = range;
    const auto x0 = static_cast<int32_t>(std::max<int64_t>(at.x - r, 0));
    const auto x1 = static_cast<int32_t>(std::min<int64_t>(at.x + r, width_ - 1));
    const auto y0 = static_cast<int32_t>(std::max<int64_t>(at.y - r, 0));
    const auto y1 = static_cast<int32_t>(std::min<int64_t>(at.y + r, height_ - 1));
    for (int32_t x = x0; x <= x1; ++x) {
        for (int32_t y = y0; y <= y1; ++y) {
            const int32_t occupant = OccupantAt(state, {x, y});
            if (occupant < 0)
                continue;
            const Fixed& fixed = FixedOf(state, occupant);
            if (fixed.destruction == Destruction::None || !fixed.destructible)
                continue;
            if (!Holds(hitEntities_, occupant))
                hitEntities_.push_back(occupant);
            hits_.push_back({x, y});
        }
    }
    if (!hitEntities_.empty())
        Destroy(state, turn);
}

// A worm segment's destruction cuts it from the segment it follows, and every
// segment behind it falls loose.
void CompactLevel::CutChain(CompactState& state, int32_t segment) const {
    auto at = [&state](int32_t k) -> CompactEntity& { return state.entities[static_cast<size_t>(k)]; };
    if (const int32_t parent = at(segment).parent; parent >= 0) {
        at(parent).child = -1;
        at(segment).parent = -1;
    }
    for (int32_t w = segment, next = at(w).child; next >= 0; w = next, next = at(w).child) {
        cut_.push_back(next);
        at(w).child = -1;
        at(next).parent = -1;
    }
}

// As the destruction commands run: all hit leave the table (a head with its
// whole chain), all are destroyed in hit order, then the pieces left and the
// segments cut loose come back.
void CompactLevel::Destroy(CompactState& state, Turn& turn) const {
    // Indices of pieces made here come after every entity hit, so the list stays valid.
    const size_t before = state.entities.size();
    for (int32_t e : hitEntities_) {
        if (FixedOf(state, e).kind == Kind::Head) {
            for (int32_t w = e; w >= 0; w = state.entities[static_cast<size_t>(w)].child)
                Unregister(state, w);
        } else {
            Unregister(state, e);
        }
    }
    cut_.clear();
    cutEnds_.clear();
    for (int32_t e : hitEntities_) {
        const Fixed& fixed = FixedOf(state, e);
        if (fixed.destruction == Destruction::Split) {
            Split(state, e, hits_);
        } else {
            if (fixed.kind == Kind::Head || fixed.kind == Kind::Body)
                CutChain(state, e);
            state.entities[static_cast<size_t>(e)].destroyed = true;
        }
        cutEnds_.push_back(cut_.size());
    }
    for (size_t h = 0; h < hitEntities_.size(); ++h) {
        const int32_t e = hitEntities_[h];
        if (FixedOf(state, e).destruction == Destruction::Split)
            Register(state, e);
        for (size_t c = h == 0 ? 0 : cutEnds_[h - 1]; c < cutEnds_[h]; ++c) {
            if (!state.entities[static_cast<size_t>(cut_[c])].destroyed)
                Register(state, cut_[c]);
        }
    }
    for (size_t k = before; k < state.entities.size(); ++k)
        Register(state, static_cast<int32_t>(k));
    turn.updateNetwork = true;
}

}  // namespace annelid
