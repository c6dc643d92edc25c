#include <algorithm>
#include <stdexcept>

#include "solver/compact_level.h"

namespace annelid {

namespace {

// A turn whose reactions never settle is a broken level, as the real turn finds.
constexpr int kSettleLimit = 100000;

bool Holds(const std::vector<int32_t>& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

bool HoldsCell(const std::vector<host::Int2>& list, host::Int2 cell) {
    return std::find(list.begin(), list.end(), cell) != list.end();
}

}  // namespace

// The four facings turn offsets exactly; the identity is the facing to the left.
host::Int2 CompactLevel::ToWorld(const CompactState& state, int32_t entity, host::Int2 local) const {
    const CompactEntity& e = state.entities[static_cast<size_t>(entity)];
    const host::Int2 d = FixedOf(state, entity).globalDir ? host::Int2::Zero() : e.direction;
    if (d == host::Int2{1, 0})
        return e.position + host::Int2{-local.x, -local.y};
    if (d == host::Int2{0, 1})
        return e.position + host::Int2{local.y, -local.x};
    if (d == host::Int2{0, -1})
        return e.position + host::Int2{-local.y, local.x};
    return e.position + local;
}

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

bool CompactLevel::CanTransferPower(const CompactState& state, int32_t node) const {
    return !state.entities[static_cast<size_t>(nodes_[static_cast<size_t>(node)].entity)].destroyed;
}

// `node` takes power from `to` when one of `to`'s source cells lies in one of
// `node`'s sockets.
bool CompactLevel::CanConnect(const CompactState& state, int32_t node, int32_t to) const {
    const Node& self = nodes_[static_cast<size_t>(node)];
    const Node& other = nodes_[static_cast<size_t>(to)];
    for (host::Int2 offset : other.source) {
        const host::Int2 local = ToLocal(state, self.entity, ToWorld(state, other.entity, offset));
        if (HoldsCell(self.sockets, local))
            return true;
    }
    return false;
}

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

void CompactLevel::Expand(const CompactState& state, int32_t node, std::vector<int32_t>& into) const {
    const Node& self = nodes_[static_cast<size_t>(node)];
    if (self.kind == NodeKind::Button && !ButtonPressed(state, node)) {
        // Released, the button is cut off even when it is a source.
        runs_[static_cast<size_t>(node)].connected = false;
        return;
    }
    if (!CanTransferPower(state, node))
        return;
    if (self.placeFixed && !movingNodes_) {
        for (const auto& [cell, other] : self.fixedNeighbours) {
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
    uint64_t signature = 0;
    for (size_t k = 0; k < nodes_.size(); ++k) {
        const int32_t n = static_cast<int32_t>(k);
        if (nodes_[k].kind == NodeKind::Button && ButtonPressed(state, n))
            signature |= uint64_t{1} << k;
        if (!CanTransferPower(state, n))
            signature |= uint64_t{1} << (32 + k);
    }
    return signature;
}

// From every source outward, depth first; a node passes on what it outputs,
// and the first node to power another settles it.
void CompactLevel::PropagateAnew(const CompactState& state) const {
    reachedList_.clear();
    const uint32_t mark = ++mark_;
    stack_.clear();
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
        runs_[static_cast<size_t>(t)].settled = mark;
        expanded_.clear();
        Expand(state, t, expanded_);
        const NodeRun& from = runs_[static_cast<size_t>(t)];
        const bool output = from.connected != nodes_[static_cast<size_t>(t)].isInverted;
        for (int32_t n : expanded_) {
            NodeRun& run = runs_[static_cast<size_t>(n)];
            if (run.settled != mark) {
                if (!run.connected)
                    run.connected = output;
                if (run.connected)
                    run.settled = mark;
            }
            if (run.reached != mark && run.connected) {
                run.reached = mark;
                reachedList_.push_back(n);
                stack_.push_back(n);
            }
        }
    }
}

void CompactLevel::Evaluate(const CompactState& state, bool force) const {
    for (NodeRun& run : runs_) {
        if (force)
            run.timesExecuted = 0;
        run.isPowered = false;
    }
    if (sources_.empty())
        return;
    // Each case of a fixed network is worked out once.
    const bool remember = !movingNodes_ && nodes_.size() <= 32;
    uint64_t signature = 0;
    if (remember) {
        signature = PropagationSignature(state);
        for (const Propagation& known : propagations_) {
            if (known.signature != signature)
                continue;
            for (int32_t n : known.reached) {
                NodeRun& run = runs_[static_cast<size_t>(n)];
                run.isPowered = ((known.powered >> n) & 1) != 0;
                ++run.timesExecuted;
            }
            return;
        }
    }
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
void CompactLevel::GatherBatches(const CompactState& state) const {
    deeds_.clear();
    batchEnds_.clear();
    for (const std::vector<int32_t>& sequence : sequences_) {
        const size_t before = deeds_.size();
        for (int32_t n : sequence) {
            const Node& node = nodes_[static_cast<size_t>(n)];
            const NodeRun& run = runs_[static_cast<size_t>(n)];
            if (run.timesExecuted > 1 || !CanTransferPower(state, n))
                continue;
            const bool powered = run.isPowered != node.isActionInverted;
            if (!powered)
                continue;
            for (const Action& action : node.actions) {
                if (action.kind == ActionKind::Complete) {
                    const int32_t occupant =
                        OccupantAt(state, state.entities[static_cast<size_t>(node.entity)].position);
                    if (occupant >= 0 && FixedOf(state, occupant).kind == Kind::Head)
                        deeds_.push_back({ActionKind::Complete, occupant, 0});
                } else {
                    deeds_.push_back({ActionKind::Laser, node.entity, action.range});
                }
            }
        }
        if (deeds_.size() > before)
            batchEnds_.push_back(deeds_.size());
    }
}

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

// Destroys what the beam meets up to its range; it stops at terrain and at the
// first thing it cannot destroy. All it hits goes at once.
void CompactLevel::FireBeam(CompactState& state, int32_t laser, int32_t range, Turn& turn) const {
    const CompactEntity& source = state.entities[static_cast<size_t>(laser)];
    const host::Int2 from = source.position;
    const host::Int2 direction = source.direction;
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
        hits_.push_back(cell);
    }
    if (hitEntities_.empty())
        return;
    // Indices of pieces made here come after every entity hit, so the list stays valid.
    const size_t before = state.entities.size();
    for (int32_t e : hitEntities_)
        Unregister(state, e);
    for (int32_t e : hitEntities_) {
        if (FixedOf(state, e).destruction == Destruction::Split)
            Split(state, e, hits_);
        else
            state.entities[static_cast<size_t>(e)].destroyed = true;
    }
    for (int32_t e : hitEntities_) {
        if (FixedOf(state, e).destruction == Destruction::Split)
            Register(state, e);
    }
    for (size_t k = before; k < state.entities.size(); ++k)
        Register(state, static_cast<int32_t>(k));
    turn.updateNetwork = true;
}

// A batch runs as the real one: every command takes its things off the table,
// then every command acts, then every command puts its things back.
void CompactLevel::RunBatch(CompactState& state, size_t begin, size_t end, Turn& turn) const {
    for (size_t k = begin; k < end; ++k) {
        if (deeds_[k].kind == ActionKind::Complete) {
            for (int32_t w = deeds_[k].entity; w >= 0; w = state.entities[static_cast<size_t>(w)].child)
                Unregister(state, w);
        }
    }
    for (size_t k = begin; k < end; ++k) {
        const Deed& deed = deeds_[k];
        if (deed.kind == ActionKind::Laser) {
            FireBeam(state, deed.entity, deed.range, turn);
            continue;
        }
        for (int32_t w = deed.entity; w >= 0; w = state.entities[static_cast<size_t>(w)].child)
            state.entities[static_cast<size_t>(w)].completed = true;
        turn.updateNetwork = true;
        bool all = !heads_.empty();
        for (int32_t h : heads_)
            all = all && state.entities[static_cast<size_t>(h)].completed;
        if (all)
            turn.won = true;
    }
}

void CompactLevel::Settle(CompactState& state, Turn& turn) const {
    Evaluate(state, true);
    GatherBatches(state);
    size_t next = 0;
    for (int step = 0; step < kSettleLimit; ++step) {
        if (turn.won)
            return;
        if (next < batchEnds_.size()) {
            const size_t begin = next == 0 ? 0 : batchEnds_[next - 1];
            RunBatch(state, begin, batchEnds_[next], turn);
            ++next;
            continue;
        }
        if (turn.updateNetwork) {
            turn.updateNetwork = false;
            Evaluate(state, false);
            GatherBatches(state);
            next = 0;
            continue;
        }
        return;
    }
    throw std::runtime_error("a turn's reactions did not settle after " + std::to_string(kSettleLimit) +
                             " steps");
}

}  // namespace annelid
