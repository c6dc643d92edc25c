#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/int2.h"
#include "host/core/object_template.h"
#include "solver/fingerprint.h"
#include "solver/state_key.h"
#include "solver/turn_resolver.h"

namespace annelid {

// What one entity of a compact position is doing.
struct CompactEntity {
    host::Int2 position;
    host::Int2 direction;
    // Chain links by entity index; -1 for none.
    int16_t parent = -1;
    int16_t child = -1;
    // The authored entity it is, or was copied from (a piece of a split block).
    int16_t origin = 0;
    // Its cells: `cellCount` offsets from `cellAt` in the state's pool.
    uint16_t cellAt = 0;
    uint8_t cellCount = 0;
    bool completed = false;
    bool destroyed = false;
    // A counter's count, an expander's extended flag (1); 0 on anything else.
    int32_t count = 0;
    // A hash of its cells once they are not the ones it started with; 0 until then.
    uint64_t shape = 0;
};

// A position as plain values, cheap to copy: copying it is the undo. Pieces
// made in play are entities past the authored ones.
struct CompactState {
    std::vector<CompactEntity> entities;
    std::vector<host::Int2> cells;
    // Per grid cell, row-major: the occupant's entity index plus one, 0 when free.
    std::vector<uint8_t> occupant;
};

// A level copied into flat arrays, with a turn that plays exactly as the level
// loop's (the move, each evaluation of the power network, each batch of what
// it set off) but needs no objects, commands or undo. The search copies a
// position, plays a move on the copy and reads its key. It takes worms (that
// may break, conduct and grow), loose bodies, blocks (whole or splitting),
// goals, sources, relays, NOT sources, buttons, power lines, beams and
// wireless links that carry power, counters, destroying lasers, bombs,
// expanders and pistons; a level with anything else is played through the
// real rules instead.
class CompactLevel {
public:
    // Copies the level where `resolver` has it now. Null when the level holds
    // something the compact turn does not play; `why` then says what.
    static std::unique_ptr<CompactLevel> From(TurnResolver& resolver, std::string* why = nullptr);

    const CompactState& Start() const { return start_; }
    TurnOutcome Play(CompactState& state, SolverMove move) const;
    // The move is a step into terrain the head already faces: no turn at all,
    // told without copying the position.
    bool FacesWall(const CompactState& state, SolverMove move) const;
    int32_t HeadCount() const { return static_cast<int32_t>(heads_.size()); }
    bool HeadPlayable(const CompactState& state, int32_t head) const {
        const CompactEntity& e = state.entities[static_cast<size_t>(heads_[static_cast<size_t>(head)])];
        return !e.completed && !e.destroyed;
    }

    // The search's fingerprint of a position, made from its fields without
    // writing a key: it tells positions apart exactly as the real key does,
    // but is not the fingerprint of that key, so the two never meet in one search.
    Fingerprint KeyFingerprint(const CompactState& state) const;
    // The real level's key for the same position, byte for byte.
    StateKey RealKey(const CompactState& state) const;

private:
    enum class Kind : uint8_t { Head, Body, Block, Machine };
    enum class Destruction : uint8_t { None, Whole, Split };
    // An authored entity's fixed part, shared by the pieces copied from it.
    struct Fixed {
        Kind kind = Kind::Block;
        Destruction destruction = Destruction::None;
        // Destruction is the blow's to take (a destructible that is switched off stops a beam).
        bool destructible = false;
        std::vector<host::Int2> startCells;
        bool globalDir = false;
        // Others find its controller through it; without, it blocks for good.
        bool hasRetriever = false;
        // Something shoves it (a head's or a loose body's own controller, a block's).
        bool hasController = false;
        bool pushable = false;
        // Beams pass through it.
        bool transparent = false;
        // An expander changes its cells.
        bool reshapes = false;
        // The power node on it, or -1.
        int16_t node = -1;
    };
    enum class NodeKind : uint8_t { Machine, Button, Line };
    // A node on a worm segment, and of which kind the segment is.
    enum class WormPart : uint8_t { None, Head, Body };
    // Those that grow or reshape come last: a batch tells them by one comparison.
    enum class ActionKind : uint8_t { Complete, Laser, Bomb, AddBody, Expand, Push, Shove };
    struct Action {
        ActionKind kind = ActionKind::Complete;
        // A laser's or bomb's range; for a body spawner, the fixed part of the bodies it grows.
        int32_t range = 0;
        // A body spawner's own segment; the entity an expander reshapes.
        int32_t entity = -1;
        // An expander's cells to grow from, in `growFrom_`.
        int32_t from = -1;
    };
    enum class ReachKind : uint8_t { Laser, Wireless };
    // A way a node reaches past its sockets, in the order the node tries them.
    struct Reach {
        ReachKind kind = ReachKind::Laser;
        // The entity it reaches from (its node's).
        int32_t entity = 0;
        // Grid directions, not turned with the facing; beams test distances 1 ... limit - 1.
        std::vector<host::Int2> directions;
        // A beam's distances as above; a link's reach is limit - 1.
        int32_t limit = 0;
        // A link's own place in `links_`.
        int32_t link = -1;
    };
    // A wireless link of the level: the entity it stands on and its node, or -1.
    struct Link {
        int32_t entity = -1;
        int32_t node = -1;
    };
    struct Node {
        NodeKind kind = NodeKind::Machine;
        WormPart wormPart = WormPart::None;
        int32_t entity = 0;
        std::vector<host::Int2> sockets;
        std::vector<host::Int2> source;
        bool isSource = false;
        bool isInverted = false;
        bool isActionInverted = false;
        // Feeds the lines under its source cells; takes power from a line there.
        bool powerGrid = false;
        bool poweredByGrid = false;
        // A counter, and the count at which it passes power.
        bool counter = false;
        int32_t countSize = 0;
        // A button passes power while pressed, or (inverse) while released.
        bool inverse = false;
        std::vector<Action> actions;
        // Some action asks for something while unpowered (an expander shrinks back).
        bool actsUnpowered = false;
        std::vector<Reach> reaches;
        // On a machine nothing can shove: its cells in the grid, worked out once.
        bool placeFixed = false;
        std::vector<host::Int2> worldSockets;
        std::vector<host::Int2> worldSource;
        // A fixed node's only possible neighbours among fixed nodes, in socket
        // order: the socket cell and the node that takes power there.
        std::vector<std::pair<host::Int2, int32_t>> fixedNeighbours;
    };
    // What an evaluation works out for each node; nothing of it outlives a turn.
    struct NodeRun {
        bool isPowered = false;
        bool connected = false;
        int32_t timesExecuted = 0;
        uint32_t reached = 0;
        uint32_t settled = 0;
    };
    // One command of a batch the network set off.
    struct Deed {
        ActionKind kind = ActionKind::Complete;
        int32_t entity = 0;
        // A beam's or blast's range; the fixed part of a body to grow; where an
        // expander's new cells start in `deedCells_`.
        int32_t range = 0;
        // A grown body's place in `growths_`; the number of an expander's new
        // cells; the step of a shoved thing, as (x + 1) + 3 (y + 1).
        int32_t more = 0;
    };
    // A body asked for: where it goes and how it faces, worked out when asked
    // for, and the body once made (-1 while its worm had finished).
    struct Growth {
        host::Int2 cell;
        host::Int2 facing;
        int32_t made = -1;
    };
    // Where a turn stands: the level loop's flags.
    struct Turn {
        bool updateNetwork = false;
        bool won = false;
    };

    // Builds the copy for From, one named step at a time.
    class Copier;

    CompactLevel() = default;
    // The fixed part of the bodies `prefab` makes; false for a kind of body it does not take.
    static bool GrownBody(const host::ObjectTemplate& prefab, Fixed& body);
    const Fixed& FixedOf(const CompactState& state, int32_t entity) const {
        return fixed_[static_cast<size_t>(state.entities[static_cast<size_t>(entity)].origin)];
    }
    std::span<const host::Int2> CellsOf(const CompactState& state, int32_t entity) const {
        const CompactEntity& e = state.entities[static_cast<size_t>(entity)];
        return {state.cells.data() + e.cellAt, e.cellCount};
    }
    std::string_view WriteRealKey(const CompactState& state) const;
    // Adds entity `k`'s share of the fingerprint to the two halves.
    template <bool kRich>
    void AddTerm(const CompactState& state, size_t k, uint64_t& a, uint64_t& b) const;
    template <bool kRich>
    Fingerprint KeyFingerprintOf(const CompactState& state) const;
    // The shares of what can never change (machines and blocks nothing
    // shoves or destroys), summed once.
    void SumFixedTerms();
    // The pieces' records, sorted, into `pieceBytes_`.
    void AppendSortedPieces(size_t pieces) const;
    bool OnTable(const CompactState& state, int32_t entity) const;

    // Inline: every step, shove, beam and socket asks them.
    int32_t OccupantAt(const CompactState& state, host::Int2 cell) const {
        if (cell.x < 0 || cell.y < 0 || cell.x >= width_ || cell.y >= height_)
            return -1;
        return static_cast<int32_t>(state.occupant[static_cast<size_t>(cell.x + cell.y * width_)]) - 1;
    }
    bool Terrain(host::Int2 cell) const {
        if (cell.x < 0 || cell.y < 0 || cell.x >= width_ || cell.y >= height_)
            return true;
        return terrain_[static_cast<size_t>(cell.x + cell.y * width_)] != 0;
    }
    void Unregister(CompactState& state, int32_t entity) const;
    void Register(CompactState& state, int32_t entity) const;
    void UnregisterUnit(CompactState& state, int32_t unit) const;
    void RegisterUnit(CompactState& state, int32_t unit) const;
    // The head's chain, head first, into `chain`.
    void ChainOf(const CompactState& state, int32_t head, std::vector<int32_t>& chain) const;
    // The entity whose controller answers when `entity` is in the way: the
    // head of its chain, or itself.
    int32_t UnitOf(const CompactState& state, int32_t entity) const;
    bool UnitHolds(const CompactState& state, int32_t unit, int32_t entity) const;
    bool IsWormUnit(const CompactState& state, int32_t unit) const;
    // The cells a unit tests when shoved; the mover tests its head's cell only.
    void UnitCells(const CompactState& state, int32_t unit, bool mover, std::vector<host::Int2>& cells) const;
    // Everything the head's step would shove, the head's own worm left out;
    // false when something in the way cannot move.
    bool CollectShoved(const CompactState& state, int32_t head, host::Int2 step) const;
    void MoveUnit(CompactState& state, int32_t unit, host::Int2 step) const;
    // The head steps and its body follows; `pickup`, when not -1, joins at the tail first.
    void StepWorm(CompactState& state, int32_t head, host::Int2 step, int32_t pickup) const;
    // The move's own batch; false when the move makes no command. Flattened:
    // every turn starts here, and the piston's shove must not cost it its inlining.
    [[gnu::flatten]] bool Move(CompactState& state, int32_t head, host::Int2 step) const;

    // The network: one evaluation, then the batches it made, in priority order.
    void Evaluate(CompactState& state, bool force) const;
    uint64_t PropagationSignature(const CompactState& state) const;
    void PropagateAnew(CompactState& state) const;
    // Steps a counter reached by the propagation; false when it holds power back.
    bool CounterPasses(CompactState& state, int32_t node) const;
    void Expand(const CompactState& state, int32_t node, std::vector<int32_t>& into) const;
    void ExpandSockets(const CompactState& state, int32_t node, std::vector<int32_t>& into) const;
    void ExpandLine(const CompactState& state, int32_t line, std::vector<int32_t>& into) const;
    void ExpandBeams(const CompactState& state, const Reach& reach, std::vector<int32_t>& into) const;
    void ExpandLinks(const CompactState& state, const Reach& reach, std::vector<int32_t>& into) const;
    bool HasSourceAt(const CompactState& state, int32_t node, host::Int2 cell) const;
    // Inline: every expansion asks it of every neighbour. A worm segment
    // conducts only while it belongs to a chain and has not finished.
    [[gnu::always_inline]] bool CanTransferPower(const CompactState& state, int32_t node) const {
        const Node& n = nodes_[static_cast<size_t>(node)];
        const CompactEntity& e = state.entities[static_cast<size_t>(n.entity)];
        if (e.destroyed)
            return false;
        if (n.wormPart == WormPart::None)
            return true;
        return !e.completed && (e.parent >= 0 || n.wormPart == WormPart::Head);
    }
    bool CanConnect(const CompactState& state, int32_t node, int32_t to) const;
    bool ButtonPressed(const CompactState& state, int32_t node) const;
    host::Int2 ToWorld(const CompactState& state, int32_t entity, host::Int2 local) const;
    host::Int2 ToLocal(const CompactState& state, int32_t entity, host::Int2 world) const;
    // A body spawner's request: a new body behind the last segment of its worm, when that cell is free.
    void AskForBody(const CompactState& state, int32_t segment, int32_t prefab) const;
    // Fills `batches_` with the commands of the evaluation just made.
    void GatherBatches(CompactState& state, Turn& turn) const;
    template <bool kReshaping>
    void Gather(CompactState& state, Turn& turn) const;
    // An expander's new shape, worked out and flagged when asked for; made later.
    // It grows over `expandIgnore_` as over free cells and stops at `expandStops_`.
    void AskToExpand(CompactState& state, const Action& action, bool powered, Turn& turn) const;
    // A retracted piston shoves what stands before it one cell, then extends
    // into what the row leaves.
    void AskToPush(CompactState& state, const Action& action, Turn& turn) const;
    void RunBatch(CompactState& state, size_t begin, size_t end, Turn& turn) const;
    void Grow(CompactState& state, const Deed& deed, Turn& turn) const;
    // A beam fired from `laser`'s entity: what it destroys, done at once.
    void FireBeam(CompactState& state, int32_t laser, int32_t range, Turn& turn) const;
    // A blast over the square of side 2 `range` + 1 around `bomb`'s entity.
    void Blast(CompactState& state, int32_t bomb, int32_t range, Turn& turn) const;
    // Destroys `hitEntities_` (not empty), cut over `hits_`, as one blow.
    void Destroy(CompactState& state, Turn& turn) const;
    // Unlinks a destroyed segment and the chain behind it into `cut_`.
    void CutChain(CompactState& state, int32_t segment) const;
    void Split(CompactState& state, int32_t entity, const std::vector<host::Int2>& hits) const;
    uint64_t ShapeOf(const CompactState& state, int32_t entity) const;
    // The evaluations and batches of a turn, until nothing more is set off.
    void Settle(CompactState& state, Turn& turn) const;

    bool hasNetwork_ = false;
    int32_t width_ = 0;
    int32_t height_ = 0;
    size_t authored_ = 0;
    std::vector<uint8_t> terrain_;
    std::vector<Fixed> fixed_;
    std::vector<Node> nodes_;
    // Inverted sources first, then the others, each in authored order.
    std::vector<int32_t> sources_;
    // Nodes with actions by priority, each priority in authored order.
    std::vector<std::vector<int32_t>> sequences_;
    std::vector<int32_t> heads_;
    // Where no node moves, reaches past its sockets, joins a line or counts,
    // each case of the network is worked out once.
    bool rememberPropagations_ = false;
    // The entities whose `count` the real key writes (a counter's count, an
    // expander's extended flag), in its order.
    std::vector<int32_t> keyed_;
    // Some node counts.
    bool counting_ = false;
    // Some action grows bodies or reshapes an entity.
    bool reshaping_ = false;
    // The fingerprint reads more than the entities' own words: grown bodies
    // followed, numbers the key holds beside the entities.
    bool richKey_ = false;
    // Per expander, the cells it grows from (those it had at the start of play).
    std::vector<std::vector<host::Int2>> growFrom_;
    // Some node is a line or joined to one.
    bool gridNodes_ = false;
    // Per grid cell, the line node under it, or -1.
    std::vector<int16_t> gridLine_;
    // The level's wireless links, in the level loop's order.
    std::vector<Link> links_;
    // Between two fixed nodes, whether the first takes power from the second.
    std::vector<uint8_t> fixedConnects_;
    // Some node can be shoved, so sockets are read cell by cell.
    bool movingNodes_ = false;
    // Some node reaches past its sockets: what power reaches depends on more
    // than the buttons, so no propagation is remembered.
    bool reachingNodes_ = false;
    uint64_t fixedA_ = 0;
    uint64_t fixedB_ = 0;
    std::vector<int32_t> changing_;
    CompactState start_;

    // Work space of one turn and one key: a level serves one thread.
    mutable std::vector<NodeRun> runs_;
    // What a propagation reached, by the buttons down and nodes destroyed.
    struct Propagation {
        uint64_t signature = 0;
        std::vector<int32_t> reached;
        // Bit n: node n came out powered.
        uint64_t powered = 0;
    };
    mutable std::vector<Propagation> propagations_;
    mutable uint32_t mark_ = 0;
    mutable std::vector<int32_t> reachedList_;
    mutable std::vector<int32_t> stack_;
    mutable std::vector<uint8_t> beamStopped_;
    mutable std::vector<int32_t> expanded_;
    mutable std::vector<Deed> deeds_;
    mutable std::vector<host::Int2> deedCells_;
    mutable std::vector<Growth> growths_;
    mutable std::vector<int32_t> expandIgnore_;
    mutable std::vector<host::Int2> expandStops_;
    // Batch boundaries in `deeds_`: batch k is [batchEnds_[k-1], batchEnds_[k]).
    mutable std::vector<size_t> batchEnds_;
    mutable std::vector<int32_t> chain_;
    mutable std::vector<int32_t> shoved_;
    mutable std::vector<int32_t> obstacles_;
    mutable std::vector<host::Int2> cells_;
    mutable std::vector<int32_t> hitEntities_;
    mutable std::vector<host::Int2> hits_;
    // Segments cut loose by a blow; those of hit k end at `cutEnds_[k]`.
    mutable std::vector<int32_t> cut_;
    mutable std::vector<size_t> cutEnds_;
    mutable std::string key_;
    mutable std::string shapeBytes_;
    mutable std::vector<std::string> pieceKeys_;
    mutable std::vector<size_t> pieceOrder_;
    mutable std::string pieceBytes_;
};

}  // namespace annelid
