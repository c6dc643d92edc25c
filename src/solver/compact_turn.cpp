#include <algorithm>

#include "input/move_script.h"
#include "solver/compact_level.h"
#include "solver/compact_lists.h"

namespace annelid {

using compact::Holds;
using compact::HoldsCell;

// StepWorm relies on the head-to-tail order: back() is the tail, and the entry before a segment is
// its parent.
void CompactLevel::ChainOf(const CompactState& state, int32_t head, std::vector<int32_t>& chain) const {
    chain.clear();
    for (int32_t w = head; w >= 0; w = state.entities[static_cast<size_t>(w)].child)
        chain.push_back(w);
}

bool CompactLevel::IsWormUnit(const CompactState& state, int32_t unit) const {
    return FixedOf(state, unit).kind == Kind::Head;
}

// A worm's segment answers with the first link of its chain, anything else with itself; -1 makes
// CollectShoved give up the move.
int32_t CompactLevel::UnitOf(const CompactState& state, int32_t entity) const {
    const Fixed& fixed = FixedOf(state, entity);
    if (!fixed.hasRetriever)
        return -1;
    if (fixed.kind == Kind::Head || fixed.kind == Kind::Body) {
        int32_t first = entity;
        while (state.entities[static_cast<size_t>(first)].parent >= 0)
            first = state.entities[static_cast<size_t>(first)].parent;
        return FixedOf(state, first).hasController ? first : -1;
    }
    return fixed.hasController ? entity : -1;
}

bool CompactLevel::UnitHolds(const CompactState& state, int32_t unit, int32_t entity) const {
    if (!IsWormUnit(state, unit))
        return unit == entity;
    for (int32_t w = unit; w >= 0; w = state.entities[static_cast<size_t>(w)].child) {
        if (w == entity)
            return true;
    }
    return false;
}

void CompactLevel::UnitCells(const CompactState& state, int32_t unit, bool mover,
                             std::vector<host::Int2>& cells) const {
    cells.clear();
    const CompactEntity& e = state.entities[static_cast<size_t>(unit)];
    // A moving worm counts with its head's cells alone, because its body follows into cells the
    // worm already holds. A shoved worm slides as a whole, so all its segments count.
    if (!IsWormUnit(state, unit) || mover) {
        for (host::Int2 c : CellsOf(state, unit))
            cells.push_back(e.position + c);
        return;
    }
    for (int32_t w = unit; w >= 0; w = state.entities[static_cast<size_t>(w)].child)
        cells.push_back(state.entities[static_cast<size_t>(w)].position + CellsOf(state, w).front());
}

void CompactLevel::UnregisterUnit(CompactState& state, int32_t unit) const {
    if (!IsWormUnit(state, unit)) {
        Unregister(state, unit);
        return;
    }
    for (int32_t w = unit; w >= 0; w = state.entities[static_cast<size_t>(w)].child)
        Unregister(state, w);
}

void CompactLevel::RegisterUnit(CompactState& state, int32_t unit) const {
    if (!IsWormUnit(state, unit)) {
        Register(state, unit);
        return;
    }
    for (int32_t w = unit; w >= 0; w = state.entities[static_cast<size_t>(w)].child)
        Register(state, w);
}

// The shove walks the chain of things in the way, each thing once; the first
// thing that cannot move stops the whole move, and so does meeting the mover's
// own worm.
bool CompactLevel::CollectShoved(const CompactState& state, int32_t head, host::Int2 step) const {
    // The mover goes in first so that it counts as seen, and is dropped at the end. After a false
    // return the list is partial, so callers read it only on true.
    shoved_.assign(1, head);
    stack_.assign(1, head);
    while (!stack_.empty()) {
        const int32_t unit = stack_.back();
        stack_.pop_back();
        UnitCells(state, unit, unit == head, cells_);
        obstacles_.clear();
        for (host::Int2 cell : cells_) {
            const host::Int2 to = cell + step;
            const int32_t occupant = OccupantAt(state, to);
            if (occupant < 0) {
                if (Terrain(to))
                    return false;
                continue;
            }
            // A worm shoved along its own length meets its own segments, which move with it and do
            // not block. A head stepping into its own body also lands here: with nothing else
            // ahead, shoved_ ends up empty and the result is false.
            if (UnitHolds(state, unit, occupant))
                continue;
            const int32_t other = UnitOf(state, occupant);
            if (other < 0 || !FixedOf(state, other).pushable)
                return false;
            if (!Holds(obstacles_, other))
                obstacles_.push_back(other);
        }
        for (int32_t other : obstacles_) {
            if (other == head)
                return false;
            if (!Holds(shoved_, other)) {
                stack_.push_back(other);
                shoved_.push_back(other);
            }
        }
    }
    shoved_.erase(shoved_.begin());
    return !shoved_.empty();
}

// A shoved worm keeps its shape and facings: its segments all shift by the same step instead of
// following the head as in StepWorm.
void CompactLevel::MoveUnit(CompactState& state, int32_t unit, host::Int2 step) const {
    if (!IsWormUnit(state, unit)) {
        state.entities[static_cast<size_t>(unit)].position += step;
        return;
    }
    for (int32_t w = unit; w >= 0; w = state.entities[static_cast<size_t>(w)].child)
        state.entities[static_cast<size_t>(w)].position += step;
}

// The tail moves first, so each segment still sees its parent's old cell.
void CompactLevel::StepWorm(CompactState& state, int32_t head, host::Int2 step, int32_t pickup) const {
    auto at = [&state](int32_t k) -> CompactEntity& { return state.entities[static_cast<size_t>(k)]; };
    if (pickup >= 0) {
        // The picked-up body lands on the tail's cell, facing along the chain
        // (or the way the head went, behind a worm that is only a head).
        const int32_t tail = chain_.back();
        CompactEntity& last = at(tail);
        const host::Int2 facing = !FixedOf(state, tail).globalDir ? last.direction
                                  : last.parent >= 0              ? at(last.parent).position - last.position
                                                                  : last.direction;
        CompactEntity& body = at(pickup);
        // Must be taken before the body is put on the tail's cell below.
        const host::Int2 wormDir = body.position - at(head).position;
        last.child = static_cast<int16_t>(pickup);
        body.parent = static_cast<int16_t>(tail);
        body.position = last.position;
        if (!FixedOf(state, pickup).globalDir)
            body.direction = last.parent >= 0 ? facing : wormDir;
        chain_.push_back(pickup);
    }
    at(head).direction = step;
    // With the head at (3,0), the tail at (2,0), a loose body at (4,0) and step (1,0), the body
    // takes (2,0), the tail (3,0) and the head (4,0).
    for (size_t k = chain_.size() - 1; k > 0; --k) {
        CompactEntity& w = at(chain_[k]);
        const host::Int2 to = at(chain_[k - 1]).position;
        // A body just picked up already stands on the tail's cell, so the difference would be
        // zero; the test keeps the facing it was given above.
        if (!FixedOf(state, chain_[k]).globalDir && to != w.position)
            w.direction = to - w.position;
        w.position = to;
    }
    at(head).position += step;
}

// The move's batch: everything it touches leaves the table, moves, and comes
// back; a head that cannot step turns toward the step instead.
bool CompactLevel::Move(CompactState& state, int32_t head, host::Int2 step) const {
    const host::Int2 next = state.entities[static_cast<size_t>(head)].position + step;
    const int32_t occupant = OccupantAt(state, next);
    bool stepped = false;
    if (occupant < 0 && !Terrain(next)) {
        ChainOf(state, head, chain_);
        for (int32_t w : chain_)
            Unregister(state, w);
        StepWorm(state, head, step, -1);
        stepped = true;
    } else if (occupant >= 0 && FixedOf(state, occupant).kind == Kind::Body &&
               state.entities[static_cast<size_t>(occupant)].parent < 0) {
        Unregister(state, occupant);
        ChainOf(state, head, chain_);
        for (int32_t w : chain_)
            Unregister(state, w);
        StepWorm(state, head, step, occupant);
        stepped = true;
    } else if (occupant >= 0 && CollectShoved(state, head, step)) {
        // Everything is out of the table before anything moves, and has moved before anything
        // returns, because one unit may enter the cell another is leaving.
        for (int32_t unit : shoved_)
            UnregisterUnit(state, unit);
        ChainOf(state, head, chain_);
        for (int32_t w : chain_)
            Unregister(state, w);
        for (int32_t unit : shoved_)
            MoveUnit(state, unit, step);
        StepWorm(state, head, step, -1);
        for (int32_t unit : shoved_)
            RegisterUnit(state, unit);
        stepped = true;
    }
    if (stepped) {
        // StepWorm added any picked-up body to chain_, so it is registered here with the rest.
        for (int32_t w : chain_)
            Register(state, w);
        return true;
    }
    host::Int2& facing = state.entities[static_cast<size_t>(head)].direction;
    // Already facing the obstacle, nothing has changed and the move does not count; a turn alone
    // does.
    if (facing == step)
        return false;
    facing = step;
    return true;
}

// The row moves one cell only: the piston may grow into the cells the row
// leaves, never into the ones it moves onto.
void CompactLevel::AskToPush(CompactState& state, const Action& action, Turn& turn) const {
    const CompactEntity& e = state.entities[static_cast<size_t>(action.entity)];
    const host::Int2 step = e.direction;
    expandIgnore_.assign(1, action.entity);
    expandStops_.clear();
    bool moves = false;
    if (e.count == 0 && CollectShoved(state, action.entity, step)) {
        for (int32_t unit : shoved_) {
            // The step is packed into one number: (1,0) gives 2 + 3 * 1 = 5, and (0,-1) gives 1 +
            // 3 * 0 = 1.
            deeds_.push_back({ActionKind::Shove, unit, 0, (step.x + 1) + 3 * (step.y + 1)});
            const bool worm = IsWormUnit(state, unit);
            for (int32_t w = unit; w >= 0; w = worm ? state.entities[static_cast<size_t>(w)].child : -1) {
                expandIgnore_.push_back(w);
                const host::Int2 at = state.entities[static_cast<size_t>(w)].position;
                for (host::Int2 c : CellsOf(state, w))
                    expandStops_.push_back(at + c + step);
            }
            moves = true;
        }
    }
    // Say a piston at cell 0 has range 2 and a crate at cell 1. Cell 1 is ignored as an obstacle
    // and cell 2 is a stop, so the piston grows to cells 0 and 1.
    AskToExpand(state, action, true, turn);
    // AskToExpand flags the network only when both the cell count and the power change, so a
    // shoved row needs its own flag.
    if (moves)
        turn.updateNetwork = true;
}

// True means Move would return false and leave the state as it is, so the move can be skipped.
// False promises nothing, since an immovable thing may still block the head.
bool CompactLevel::FacesWall(const CompactState& state, SolverMove move) const {
    const CompactEntity& head = state.entities[static_cast<size_t>(heads_[static_cast<size_t>(move.head)])];
    const host::Int2 step = StepDirection(move.step);
    const host::Int2 next = head.position + step;
    return head.direction == step && OccupantAt(state, next) < 0 && Terrain(next);
}

TurnOutcome CompactLevel::Play(CompactState& state, SolverMove move) const {
    const int32_t head = heads_[static_cast<size_t>(move.head)];
    if (!HeadPlayable(state, move.head))
        return TurnOutcome::NoMove;
    if (!Move(state, head, StepDirection(move.step)))
        return TurnOutcome::NoMove;
    Turn turn;
    Settle(state, turn);
    // A win is tested first, so it stands even if a head was destroyed in the same turn.
    if (turn.won)
        return TurnOutcome::Won;
    for (int32_t h : heads_) {
        // The state is not rolled back here; the caller gets it as Settle left it.
        if (state.entities[static_cast<size_t>(h)].destroyed)
            return TurnOutcome::Refused;
    }
    return TurnOutcome::Moved;
}

}  // namespace annelid
