#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/int2.h"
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
// position, plays a move on the copy and reads its key. It takes worms, loose
// bodies, blocks (whole or splitting), goals, sources, relays, NOT sources,
// buttons and destroying lasers; a level with anything else is played through
// the real rules instead.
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
        // The power node on it, or -1.
        int16_t node = -1;
    };
    enum class NodeKind : uint8_t { Machine, Button };
    enum class ActionKind : uint8_t { Complete, Laser };
    struct Action {
        ActionKind kind = ActionKind::Complete;
        int32_t range = 0;
    };
    struct Node {
        NodeKind kind = NodeKind::Machine;
        int32_t entity = 0;
        std::vector<host::Int2> sockets;
        std::vector<host::Int2> source;
        bool isSource = false;
        bool isInverted = false;
        bool isActionInverted = false;
        // A button passes power while pressed, or (inverse) while released.
        bool inverse = false;
        std::vector<Action> actions;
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
        int32_t range = 0;
    };
    // Where a turn stands: the level loop's flags.
    struct Turn {
        bool updateNetwork = false;
        bool won = false;
    };

    CompactLevel() = default;
    const Fixed& FixedOf(const CompactState& state, int32_t entity) const {
        return fixed_[static_cast<size_t>(state.entities[static_cast<size_t>(entity)].origin)];
    }
    std::span<const host::Int2> CellsOf(const CompactState& state, int32_t entity) const {
        const CompactEntity& e = state.entities[static_cast<size_t>(entity)];
        return {state.cells.data() + e.cellAt, e.cellCount};
    }
    std::string_view WriteRealKey(const CompactState& state) const;
    // Adds entity `k`'s share of the fingerprint to the two halves.
    void AddTerm(const CompactState& state, size_t k, uint64_t& a, uint64_t& b) const;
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
    // The move's own batch; false when the move makes no command.
    bool Move(CompactState& state, int32_t head, host::Int2 step) const;

    // The network: one evaluation, then the batches it made, in priority order.
    void Evaluate(const CompactState& state, bool force) const;
    uint64_t PropagationSignature(const CompactState& state) const;
    void PropagateAnew(const CompactState& state) const;
    void Expand(const CompactState& state, int32_t node, std::vector<int32_t>& into) const;
    bool CanTransferPower(const CompactState& state, int32_t node) const;
    bool CanConnect(const CompactState& state, int32_t node, int32_t to) const;
    bool ButtonPressed(const CompactState& state, int32_t node) const;
    host::Int2 ToWorld(const CompactState& state, int32_t entity, host::Int2 local) const;
    host::Int2 ToLocal(const CompactState& state, int32_t entity, host::Int2 world) const;
    // Fills `batches_` with the commands of the evaluation just made.
    void GatherBatches(const CompactState& state) const;
    void RunBatch(CompactState& state, size_t begin, size_t end, Turn& turn) const;
    // A beam fired from `laser`'s entity: what it destroys, done at once.
    void FireBeam(CompactState& state, int32_t laser, int32_t range, Turn& turn) const;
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
    // Between two fixed nodes, whether the first takes power from the second.
    std::vector<uint8_t> fixedConnects_;
    // Some node can be shoved, so sockets are read cell by cell.
    bool movingNodes_ = false;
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
    mutable std::vector<int32_t> expanded_;
    mutable std::vector<Deed> deeds_;
    // Batch boundaries in `deeds_`: batch k is [batchEnds_[k-1], batchEnds_[k]).
    mutable std::vector<size_t> batchEnds_;
    mutable std::vector<int32_t> chain_;
    mutable std::vector<int32_t> shoved_;
    mutable std::vector<int32_t> obstacles_;
    mutable std::vector<host::Int2> cells_;
    mutable std::vector<int32_t> hitEntities_;
    mutable std::vector<host::Int2> hits_;
    mutable std::vector<host::Int2> scratchCells_;
    mutable std::string key_;
    mutable std::string shapeBytes_;
    mutable std::vector<std::string> pieceKeys_;
    mutable std::vector<size_t> pieceOrder_;
    mutable std::string pieceBytes_;
};

}  // namespace annelid
