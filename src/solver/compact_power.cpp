/*
 * Plays out what a position's power network sets off in a turn. `Settle` drives it: `Evaluate`
 * spreads power from the sources and leaves the result per node in `runs_`, `GatherBatches` turns
 * the nodes' actions into deeds, and `RunBatch` carries out one batch of them on the position.
 * When a batch flags `updateNetwork`, the network is evaluated again once the batches at hand are
 * done. The steps share the level's mutable work lists, so a gather must follow its evaluation,
 * and its batches must run before the next gather clears the deeds.
 */
#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "solver/compact_level.h"
#include "solver/compact_lists.h"

namespace annelid {

using compact::Holds;
using compact::HoldsCell;

namespace {

// A turn whose reactions never settle is a broken level, as the real turn finds.
constexpr int kSettleLimit = 100000;

}  // namespace

// The four facings turn offsets exactly; the identity is the facing to the left.
host::Int2 CompactLevel::ToWorld(const CompactState& state, int32_t entity, host::Int2 local) const {
    const CompactEntity& e = state.entities[static_cast<size_t>(entity)];
    // An entity with a global direction counts as facing zero, which falls through to the unturned
    // case just as left does. For the others the offset (-1, 0) is the cell ahead: facing (0, 1)
    // it becomes (0, 1), facing (1, 0) it becomes (1, 0).
    const host::Int2 d = FixedOf(state, entity).globalDir ? host::Int2::Zero() : e.direction;
    if (d == host::Int2{1, 0})
        return e.position + host::Int2{-local.x, -local.y};
    if (d == host::Int2{0, 1})
        return e.position + host::Int2{local.y, -local.x};
    if (d == host::Int2{0, -1})
        return e.position + host::Int2{-local.y, local.x};
    return e.position + local;
}

// Undoes `ToWorld`, so its cases must stay exact inverses of those, or sockets and sources stop
// matching. Facing (0, 1), local (1, 2) goes to the world offset (2, -1), and here (-(-1), 2)
// gives (1, 2) back.
host::Int2 CompactLevel::ToLocal(const CompactState& state, int32_t entity, host::Int2 world) const {
    const CompactEntity& e = state.entities[static_cast<size_t>(entity)];
    const host::Int2 d = FixedOf(state, entity).globalDir ? host::Int2::Zero() : e.direction;
    const host::Int2 o = world - e.position;
    if (d == host::Int2{1, 0})
        return {-o.x, -o.y};
    if (d == host::Int2{0, 1})
        return {-o.y, o.x};
    if (d == host::Int2{0, -1})
        return {o.y, -o.x};
    return o;
}

// `node` takes power from `to` when one of `to`'s source cells lies in one of
// `node`'s sockets.
bool CompactLevel::CanConnect(const CompactState& state, int32_t node, int32_t to) const {
    const Node& self = nodes_[static_cast<size_t>(node)];
    const Node& other = nodes_[static_cast<size_t>(to)];
    // The test compares places only and runs one way, so swapping the two nodes can change the
    // answer. Whether either node is destroyed or still in the occupant table is for the caller to
    // ask.
    for (host::Int2 offset : other.source) {
        const host::Int2 local = ToLocal(state, self.entity, ToWorld(state, other.entity, offset));
        if (HoldsCell(self.sockets, local))
            return true;
    }
    return false;
}

// Tells whether the button passes power, not whether something stands on it: an inverse button
// answers true while its source cells are all free. One occupied cell is enough to press it, and a
// cell off the grid counts as free.
bool CompactLevel::ButtonPressed(const CompactState& state, int32_t node) const {
    const Node& button = nodes_[static_cast<size_t>(node)];
    if (button.placeFixed) {
        for (host::Int2 cell : button.worldSource) {
            if (OccupantAt(state, cell) >= 0)
                return !button.inverse;
        }
        return button.inverse;
    }
    for (host::Int2 offset : button.source) {
        if (OccupantAt(state, ToWorld(state, button.entity, offset)) >= 0)
            return !button.inverse;
    }
    return button.inverse;
}

// Lists in `into` the nodes that take this node's output, each once. The order matters:
// `PropagateAnew` stacks them as listed and takes the last one first, so another order could
// change which node settles a shared neighbour.
void CompactLevel::Expand(const CompactState& state, int32_t node, std::vector<int32_t>& into) const {
    const Node& self = nodes_[static_cast<size_t>(node)];
    if (self.kind == NodeKind::Button && !ButtonPressed(state, node)) {
        // Released, the button is cut off even when it is a source.
        runs_[static_cast<size_t>(node)].connected = false;
        return;
    }
    // Neighbours found through sockets, beams, links and lines pass this test before they are
    // listed, but sources and the lines added below reach the stack without it, so it is asked
    // here too.
    if (!CanTransferPower(state, node))
        return;
    if (self.kind == NodeKind::Line) {
        ExpandLine(state, node, into);
        return;
    }
    if (self.powerGrid) {
        for (host::Int2 offset : self.source) {
            const host::Int2 cell = ToWorld(state, self.entity, offset);
            // A source cell may hang over the edge, where `gridLine_` has no entry.
            if (cell.x < 0 || cell.y < 0 || cell.x >= width_ || cell.y >= height_)
                continue;
            const int32_t line = gridLine_[static_cast<size_t>(cell.x + cell.y * width_)];
            if (line >= 0 && !Holds(into, line))
                into.push_back(line);
        }
    }
    ExpandSockets(state, node, into);
    for (const Reach& reach : self.reaches) {
        if (reach.kind == ReachKind::Laser)
            ExpandBeams(state, reach, into);
        else
            ExpandLinks(state, reach, into);
    }
}

// Power leaves a line into every node that takes grid power on one of its cells.
void CompactLevel::ExpandLine(const CompactState& state, int32_t line, std::vector<int32_t>& into) const {
    const Node& self = nodes_[static_cast<size_t>(line)];
    for (host::Int2 offset : self.source) {
        const host::Int2 cell = ToWorld(state, self.entity, offset);
        const int32_t occupant = OccupantAt(state, cell);
        if (occupant < 0)
            continue;
        const int32_t other = FixedOf(state, occupant).node;
        // Covering the cell is not enough: the occupant must have one of its own source cells
        // exactly there.
        if (other >= 0 && CanTransferPower(state, other) &&
            nodes_[static_cast<size_t>(other)].poweredByGrid && HasSourceAt(state, other, cell) &&
            !Holds(into, other))
            into.push_back(other);
    }
}

// Every other link within the reach, in list order; nothing blocks a link.
void CompactLevel::ExpandLinks(const CompactState& state, const Reach& reach,
                               std::vector<int32_t>& into) const {
    if (reach.limit <= 0)
        return;
    // Distance is counted in steps along the axes, in 64 bits so that far positions cannot
    // overflow. With a limit of 4 the reach is 3: from (2, 3) a link at (4, 4) is 3 away and is
    // listed, one at (5, 4) is 4 away and is not.
    const int64_t within = reach.limit - 1;
    const host::Int2 from = state.entities[static_cast<size_t>(reach.entity)].position;
    for (size_t i = 0; i < links_.size(); ++i) {
        const Link& link = links_[i];
        if (static_cast<int32_t>(i) == reach.link || link.entity < 0 || link.node < 0)
            continue;
        const host::Int2 at = state.entities[static_cast<size_t>(link.entity)].position;
        const int64_t apart = std::llabs(int64_t{at.x} - from.x) + std::llabs(int64_t{at.y} - from.y);
        if (apart <= within && CanTransferPower(state, link.node) && !Holds(into, link.node))
            into.push_back(link.node);
    }
}

// Every beam takes its first step before any takes its second; each passes
// free cells and transparent entities, and powers a node whose source cell it
// crosses.
void CompactLevel::ExpandBeams(const CompactState& state, const Reach& reach,
                               std::vector<int32_t>& into) const {
    if (reach.limit <= 1)
        return;
    const host::Int2 from = state.entities[static_cast<size_t>(reach.entity)].position;
    beamStopped_.assign(reach.directions.size(), 0);
    size_t running = reach.directions.size();
    // Distance is the outer loop, so nearer nodes are listed first whichever beam finds them. Two
    // beams with limit 3 are tried as first at 1, second at 1, first at 2, second at 2. The loop
    // ends early once every beam has stopped.
    for (int32_t d = 1; d < reach.limit && running > 0; ++d) {
        for (size_t i = 0; i < reach.directions.size(); ++i) {
            if (beamStopped_[i])
                continue;
            const int64_t x = int64_t{from.x} + int64_t{reach.directions[i].x} * d;
            const int64_t y = int64_t{from.y} + int64_t{reach.directions[i].y} * d;
            const bool inside = x >= 0 && y >= 0 && x < width_ && y < height_;
            // A cell off the grid becomes (-1, -1), which has no occupant and counts as terrain,
            // so the beam ends at the edge. The 64-bit sums above keep a long distance from
            // overflowing before this check.
            const host::Int2 cell =
                inside ? host::Int2{static_cast<int32_t>(x), static_cast<int32_t>(y)} : host::Int2{-1, -1};
            const int32_t occupant = OccupantAt(state, cell);
            if (occupant < 0) {
                if (Terrain(cell)) {
                    beamStopped_[i] = 1;
                    --running;
                }
                continue;
            }
            const Fixed& fixed = FixedOf(state, occupant);
            // An opaque entity ends the beam but is still struck by it, so its node is tested
            // below all the same.
            if (!fixed.transparent) {
                beamStopped_[i] = 1;
                --running;
            }
            const int32_t other = fixed.node;
            if (other >= 0 && HasSourceAt(state, other, cell) && CanTransferPower(state, other) &&
                !Holds(into, other))
                into.push_back(other);
        }
    }
}

// Turns the one world cell into the entity's own frame, rather than turning every source offset
// out into the grid.
bool CompactLevel::HasSourceAt(const CompactState& state, int32_t node, host::Int2 cell) const {
    const Node& n = nodes_[static_cast<size_t>(node)];
    return HoldsCell(n.source, ToLocal(state, n.entity, cell));
}

// Finds the same neighbours in three ways, from the cheapest to the most general: by the prepared
// pairs when no node moves, by prepared socket cells when only this node is sure to stay, and by
// turning each socket when this node may move. In each, the neighbour must be in the occupant
// table at the socket cell right now.
void CompactLevel::ExpandSockets(const CompactState& state, int32_t node, std::vector<int32_t>& into) const {
    const Node& self = nodes_[static_cast<size_t>(node)];
    if (self.placeFixed && !movingNodes_) {
        for (const auto& [cell, other] : self.fixedNeighbours) {
            // The pairs come from places alone, so the table must still name that very entity
            // here; once it is gone, or something else stands on the cell, the pair gives nothing.
            if (OccupantAt(state, cell) == nodes_[static_cast<size_t>(other)].entity &&
                CanTransferPower(state, other) && !Holds(into, other))
                into.push_back(other);
        }
        return;
    }
    if (self.placeFixed) {
        const size_t count = nodes_.size();
        for (host::Int2 cell : self.worldSockets) {
            const int32_t occupant = OccupantAt(state, cell);
            if (occupant < 0)
                continue;
            const int32_t other = FixedOf(state, occupant).node;
            if (other < 0 || !CanTransferPower(state, other) || Holds(into, other))
                continue;
            // The row is the node that takes power and the column the one that gives it: among 5
            // nodes, node 3 taking from node 1 is entry 3 * 5 + 1 = 16. The table speaks only for
            // two fixed nodes; a neighbour that can move is worked out from where it is now.
            const bool connects =
                nodes_[static_cast<size_t>(other)].placeFixed
                    ? fixedConnects_[static_cast<size_t>(other) * count + static_cast<size_t>(node)] != 0
                    : CanConnect(state, other, node);
            if (connects)
                into.push_back(other);
        }
        return;
    }
    for (host::Int2 offset : self.sockets) {
        const int32_t occupant = OccupantAt(state, ToWorld(state, self.entity, offset));
        if (occupant < 0)
            continue;
        const int32_t other = FixedOf(state, occupant).node;
        if (other >= 0 && CanTransferPower(state, other) && CanConnect(state, other, node) &&
            !Holds(into, other))
            into.push_back(other);
    }
}

// Where no node can move, what power reaches depends on nothing but which
// buttons are down and which nodes are destroyed.
uint64_t CompactLevel::PropagationSignature(const CompactState& state) const {
    // Bit k says that button k passes power, bit 32 + k that node k's entity is destroyed: button
    // 2 down and node 5 destroyed set bits 2 and 37. The halves stay apart only while there are at
    // most 32 nodes.
    uint64_t signature = 0;
    for (size_t k = 0; k < nodes_.size(); ++k) {
        const int32_t n = static_cast<int32_t>(k);
        if (nodes_[k].kind == NodeKind::Button && ButtonPressed(state, n))
            signature |= uint64_t{1} << k;
        // No worm segment carries a node here (it would move), so only destruction cuts one off.
        if (state.entities[static_cast<size_t>(nodes_[k].entity)].destroyed)
            signature |= uint64_t{1} << (32 + k);
    }
    return signature;
}

// From every source outward, depth first; a node passes on what it outputs,
// and the first node to power another settles it.
void CompactLevel::PropagateAnew(CompactState& state) const {
    reachedList_.clear();
    // Raising the mark makes the `reached` and `settled` stamps of earlier propagations stale at
    // once, with no pass to clear them.
    const uint32_t mark = ++mark_;
    stack_.clear();
    // The stack hands out the last source first, and `sources_` starts with the inverted ones, so
    // these come off after all that the ordinary sources power. An inverted source that such power
    // has reached is then connected and outputs nothing; one left alone outputs power.
    for (int32_t source : sources_) {
        stack_.push_back(source);
        NodeRun& run = runs_[static_cast<size_t>(source)];
        if (run.reached != mark) {
            run.reached = mark;
            reachedList_.push_back(source);
        }
    }
    while (!stack_.empty()) {
        const int32_t t = stack_.back();
        stack_.pop_back();
        // Settling comes before expanding, so no neighbour can connect the node again later. This
        // keeps a released button, which `Expand` disconnects, cut off for the rest of the
        // propagation.
        runs_[static_cast<size_t>(t)].settled = mark;
        expanded_.clear();
        if (!counting_ || CounterPasses(state, t))
            Expand(state, t, expanded_);
        const NodeRun& from = runs_[static_cast<size_t>(t)];
        const bool output = from.connected != nodes_[static_cast<size_t>(t)].isInverted;
        for (int32_t n : expanded_) {
            NodeRun& run = runs_[static_cast<size_t>(n)];
            // A neighbour offered no power stays unsettled, so another node may still connect it.
            // One that is connected already, as an ordinary source is from the start, keeps its
            // state and is settled here.
            if (run.settled != mark) {
                if (!run.connected)
                    run.connected = output;
                if (run.connected)
                    run.settled = mark;
            }
            // The stamp puts each node on the stack at most once, which ends the loop even when
            // nodes feed each other in a ring.
            if (run.reached != mark && run.connected) {
                run.reached = mark;
                reachedList_.push_back(n);
                stack_.push_back(n);
            }
        }
    }
}

// A counter steps at the first evaluation of a move that reaches it, and passes
// power on only while full; it counts even when it cannot carry power.
bool CompactLevel::CounterPasses(CompactState& state, int32_t node) const {
    const Node& n = nodes_[static_cast<size_t>(node)];
    if (!n.counter)
        return true;
    int32_t& count = state.entities[static_cast<size_t>(n.entity)].count;
    if (runs_[static_cast<size_t>(node)].timesExecuted <= 0) {
        // The count runs from 0 to `countSize` and then starts over: with size 3 it goes 0, 1, 2,
        // 3, 0 and passes power at 3. A negative size still gives a period of 1, so the remainder
        // is defined, but the count of 0 then never equals the size and the counter holds power
        // back.
        const int64_t period = int64_t{std::max(n.countSize, 0)} + 1;
        count = static_cast<int32_t>((int64_t{count} + 1) % period);
    }
    return count == n.countSize;
}

// Works out `isPowered` for every node and adds one to `timesExecuted` for those reached. `force`
// starts the tally afresh at the head of a turn; later evaluations keep it, so that counters do
// not step twice and a node reached before does not act again.
void CompactLevel::Evaluate(CompactState& state, bool force) const {
    for (NodeRun& run : runs_) {
        if (force)
            run.timesExecuted = 0;
        run.isPowered = false;
    }
    if (sources_.empty())
        return;
    const bool remember = rememberPropagations_;
    uint64_t signature = 0;
    if (remember) {
        signature = PropagationSignature(state);
        for (const Propagation& known : propagations_) {
            if (known.signature != signature)
                continue;
            // Replaying a known case must raise `timesExecuted` as a fresh propagation would, or
            // `Gather` would let a node act a second time in the turn. `connected` is not
            // restored, since the next fresh propagation sets it anew.
            for (int32_t n : known.reached) {
                NodeRun& run = runs_[static_cast<size_t>(n)];
                run.isPowered = ((known.powered >> n) & 1) != 0;
                ++run.timesExecuted;
            }
            return;
        }
    }
    // Only ordinary sources start connected. An inverted source starts without, and its inversion
    // makes that an output of power.
    for (size_t k = 0; k < nodes_.size(); ++k)
        runs_[k].connected = nodes_[k].isSource && !nodes_[k].isInverted;
    PropagateAnew(state);
    Propagation known{signature, reachedList_, 0};
    for (int32_t n : reachedList_) {
        NodeRun& run = runs_[static_cast<size_t>(n)];
        run.isPowered = run.connected != nodes_[static_cast<size_t>(n)].isInverted;
        ++run.timesExecuted;
        if (run.isPowered)
            known.powered |= uint64_t{1} << n;
    }
    if (remember)
        propagations_.push_back(std::move(known));
}

// What the actions ask for, one batch per priority that asked for anything. A
// laser without power only puts its beam out, which no rule reads.
void CompactLevel::GatherBatches(CompactState& state, Turn& turn) const {
    if (reshaping_)
        Gather<true>(state, turn);
    else
        Gather<false>(state, turn);
}

// `kReshaping`: some action grows a body or reshapes an entity; the levels
// without keep the short loop.
template <bool kReshaping>
void CompactLevel::Gather(CompactState& state, Turn& turn) const {
    deeds_.clear();
    batchEnds_.clear();
    if constexpr (kReshaping) {
        deedCells_.clear();
        growths_.clear();
    }
    // A priority that asks for nothing leaves no boundary, so batches are not numbered by
    // priority. All requests are gathered before any batch runs, so what is worked out here rests
    // on the position as the evaluation saw it.
    for (const std::vector<int32_t>& sequence : sequences_) {
        const size_t before = deeds_.size();
        for (int32_t n : sequence) {
            const Node& node = nodes_[static_cast<size_t>(n)];
            const NodeRun& run = runs_[static_cast<size_t>(n)];
            // An action-inverted node acts while unpowered, even if nothing reached it. Its tally
            // then stays at 0, so it can ask again at each evaluation of the turn, while a node
            // reached for the second time is passed over.
            const bool powered = run.isPowered != node.isActionInverted;
            if (run.timesExecuted > 1 || (!powered && (!kReshaping || !node.actsUnpowered)) ||
                !CanTransferPower(state, n))
                continue;
            for (const Action& action : node.actions) {
                if constexpr (kReshaping) {
                    // A piston without power retracts by the same path as an expander. Its own
                    // entity starts the ignore list, so its present cells do not stand in its way.
                    if (action.kind == ActionKind::Expand || (action.kind == ActionKind::Push && !powered)) {
                        expandIgnore_.assign(1, action.entity);
                        expandStops_.clear();
                        AskToExpand(state, action, powered, turn);
                        continue;
                    }
                    if (action.kind == ActionKind::Push) {
                        AskToPush(state, action, turn);
                        continue;
                    }
                    // `actsUnpowered` lets a whole node through for the sake of one action, so its
                    // other actions must be turned away here.
                    if (!powered)
                        continue;
                    if (action.kind == ActionKind::AddBody) {
                        AskForBody(state, action.entity, action.range);
                        continue;
                    }
                }
                // A goal asks only when a head stands on its own cell, and the deed names that
                // head, not the goal, because `RunBatch` walks the worm from there.
                if (action.kind == ActionKind::Complete) {
                    const int32_t occupant =
                        OccupantAt(state, state.entities[static_cast<size_t>(node.entity)].position);
                    if (occupant >= 0 && FixedOf(state, occupant).kind == Kind::Head)
                        deeds_.push_back({ActionKind::Complete, occupant, 0, 0});
                } else {
                    deeds_.push_back({action.kind, node.entity, action.range, 0});
                }
            }
        }
        if (deeds_.size() > before)
            batchEnds_.push_back(deeds_.size());
    }
}

// Destroys what the beam meets up to its range; it stops at terrain and at the
// first thing it cannot destroy. All it hits goes at once.
void CompactLevel::FireBeam(CompactState& state, int32_t laser, int32_t range, Turn& turn) const {
    const CompactEntity& source = state.entities[static_cast<size_t>(laser)];
    const host::Int2 from = source.position;
    const host::Int2 direction = source.direction;
    // Without a direction every step would test the laser's own cell, so such a beam has no reach.
    const int32_t reach = direction == host::Int2::Zero() ? 0 : range;
    hitEntities_.clear();
    hits_.clear();
    for (int32_t c = 1; c <= reach; ++c) {
        const host::Int2 cell = from + direction * c;
        const int32_t occupant = OccupantAt(state, cell);
        if (occupant < 0 && Terrain(cell))
            break;
        if (occupant >= 0) {
            const Fixed& fixed = FixedOf(state, occupant);
            if (fixed.destruction == Destruction::None || !fixed.destructible)
                break;
            if (!Holds(hitEntities_, occupant))
                hitEntities_.push_back(occupant);
        }
        // Free cells are recorded as well as struck ones, and a destructible thing does not stop
        // the beam. With range 3, a free cell, a destructible block and then a fixed one, `hits_`
        // holds the first two cells and the beam ends at the third.
        hits_.push_back(cell);
    }
    if (!hitEntities_.empty())
        Destroy(state, turn);
}

// A batch runs as the real one: every command takes its things off the table,
// then every command acts, then every command puts its things back.
void CompactLevel::RunBatch(CompactState& state, size_t begin, size_t end, Turn& turn) const {
    // Looks the entity up anew at each use: growing and splitting add entities, which can move the
    // vector and leave a kept reference dangling.
    auto at = [&state](int32_t k) -> CompactEntity& { return state.entities[static_cast<size_t>(k)]; };
    const auto clear = [&](host::Int2 cell) {
        if (cell.x >= 0 && cell.y >= 0 && cell.x < width_ && cell.y < height_)
            state.occupant[static_cast<size_t>(cell.x + cell.y * width_)] = 0;
    };
    // Something of the batch comes back to the table in its last phase.
    bool reshapes = false;
    for (size_t k = begin; k < end; ++k) {
        const Deed& deed = deeds_[k];
        if (deed.kind == ActionKind::Complete) {
            for (int32_t w = deed.entity; w >= 0; w = at(w).child)
                Unregister(state, w);
            continue;
        }
        // Growing and reshaping come last in the list of kinds.
        if (deed.kind >= ActionKind::AddBody) {
            if (deed.kind == ActionKind::AddBody) {
                // The new body leaves the cell it is made on, whoever the table names there.
                clear(growths_[static_cast<size_t>(deed.more)].cell);
                reshapes = true;
            } else if (deed.kind == ActionKind::Expand) {
                Unregister(state, deed.entity);
                reshapes = true;
            } else if (deed.kind == ActionKind::Shove) {
                UnregisterUnit(state, deed.entity);
                reshapes = true;
            }
        }
    }
    for (size_t k = begin; k < end; ++k) {
        const Deed& deed = deeds_[k];
        if (deed.kind == ActionKind::Laser) {
            FireBeam(state, deed.entity, deed.range, turn);
            continue;
        }
        if (deed.kind == ActionKind::Bomb) {
            Blast(state, deed.entity, deed.range, turn);
            continue;
        }
        if (deed.kind >= ActionKind::AddBody) {
            if (deed.kind == ActionKind::AddBody) {
                Grow(state, deed, turn);
                continue;
            }
            if (deed.kind == ActionKind::Shove) {
                // Undoes the packing (x + 1) + 3 (y + 1): 5 gives (1, 0) and 7 gives (0, 1).
                MoveUnit(state, deed.entity, {deed.more % 3 - 1, deed.more / 3 - 1});
                // A block shoved in play sets the network looking again; a worm does not.
                if (!IsWormUnit(state, deed.entity))
                    turn.updateNetwork = true;
                continue;
            }
            if (deed.kind == ActionKind::Expand) {
                CompactEntity& e = at(deed.entity);
                // The new cells overwrite the entity's own stretch of the pool, so that stretch
                // must have room for them or they run into the next entity's cells. The hash is
                // taken last, from the cells and count just written.
                std::copy_n(deedCells_.begin() + deed.range, deed.more, state.cells.begin() + e.cellAt);
                e.cellCount = static_cast<uint8_t>(deed.more);
                e.shape = ShapeOf(state, deed.entity);
                continue;
            }
        }
        for (int32_t w = deed.entity; w >= 0; w = at(w).child)
            at(w).completed = true;
        turn.updateNetwork = true;
        // The turn is won when every head has finished. A level without heads is never won here,
        // and a head destroyed before it finished keeps the turn from being won.
        bool all = !heads_.empty();
        for (int32_t h : heads_)
            all = all && at(h).completed;
        if (all)
            turn.won = true;
    }
    // Only a grown body or a new shape puts anything back on the table, and
    // can bring back what a finished worm left.
    if (!reshapes)
        return;
    for (size_t k = begin; k < end; ++k) {
        const Deed& deed = deeds_[k];
        // A growth earlier in the batch may have put this worm back on the table after the first
        // phase took it off, so it is taken off again. Running the deeds in order makes the
        // completion have the last word.
        if (deed.kind == ActionKind::Complete) {
            for (int32_t w = deed.entity; w >= 0; w = at(w).child)
                Unregister(state, w);
        } else if (deed.kind == ActionKind::AddBody) {
            const Growth& growth = growths_[static_cast<size_t>(deed.more)];
            clear(growth.cell);
            // No body was made because the worm had already finished; putting its segments back
            // would leave a finished worm blocking cells.
            if (growth.made < 0)
                continue;
            Register(state, growth.made);
            for (int32_t w = deed.entity; w >= 0; w = at(w).child)
                Register(state, w);
        } else if (deed.kind == ActionKind::Expand) {
            Register(state, deed.entity);
        } else if (deed.kind == ActionKind::Shove) {
            RegisterUnit(state, deed.entity);
        }
    }
}

// Runs the turn's reactions on a position whose move has already been made. Each pass of the loop
// does one thing, a batch or a new evaluation, and the step limit counts both.
void CompactLevel::Settle(CompactState& state, Turn& turn) const {
    Evaluate(state, true);
    GatherBatches(state, turn);
    size_t next = 0;
    for (int step = 0; step < kSettleLimit; ++step) {
        // Asked before the next batch, so a win drops the batches still waiting, though the batch
        // that won has run to its end.
        if (turn.won)
            return;
        if (next < batchEnds_.size()) {
            const size_t begin = next == 0 ? 0 : batchEnds_[next - 1];
            RunBatch(state, begin, batchEnds_[next], turn);
            ++next;
            continue;
        }
        // Reached only when no batch is left, so several batches that each change the network
        // share one new evaluation, and the deeds are not cleared while some still wait. The flag
        // is lowered first so that only later batches can raise it again.
        if (turn.updateNetwork) {
            turn.updateNetwork = false;
            Evaluate(state, false);
            GatherBatches(state, turn);
            next = 0;
            continue;
        }
        return;
    }
    throw std::runtime_error("a turn's reactions did not settle after " + std::to_string(kSettleLimit) +
                             " steps");
}

}  // namespace annelid
