#pragma once

#include <cstdint>
#include <memory>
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
    bool completed = false;
};

// A position as plain values, cheap to copy: copying it is the undo.
struct CompactState {
    std::vector<CompactEntity> entities;
    // Per grid cell, row-major: the occupant's entity index plus one, 0 when free.
    std::vector<uint8_t> occupant;
};

// A level of the plain kind (worms, loose bodies, blocks and goals that are
// their own source) copied into flat arrays, with a turn that plays exactly as
// the level loop's but needs no objects, commands or undo. The search copies a
// position, plays a move on the copy and reads its key; a level with anything
// else in it is played through the real rules instead.
class CompactLevel {
public:
    // Copies the level where `resolver` has it now. Null when the level holds
    // something the compact turn does not play; `why` then says what.
    static std::unique_ptr<CompactLevel> From(TurnResolver& resolver, std::string* why = nullptr);

    const CompactState& Start() const { return start_; }
    TurnOutcome Play(CompactState& state, SolverMove move) const;
    int32_t HeadCount() const { return static_cast<int32_t>(heads_.size()); }
    bool HeadPlayable(const CompactState& state, int32_t head) const;

    // A key of its own, shorter than the real level's; it tells positions
    // apart exactly as that one does, but the two are never mixed in one search.
    StateKey Key(const CompactState& state) const;
    Fingerprint KeyFingerprint(const CompactState& state) const;

private:
    enum class Kind : uint8_t { Head, Body, Block, Goal };
    // An entity's authored part, the same in every position.
    struct Fixed {
        Kind kind = Kind::Block;
        std::vector<host::Int2> cells;
        bool globalDir = false;
        // Others find its controller through it; without, it blocks for good.
        bool hasRetriever = false;
        // Something shoves it (a head's or a loose body's own controller, a block's).
        bool hasController = false;
        bool pushable = false;
    };

    CompactLevel() = default;
    std::string_view WriteKey(const CompactState& state) const;

    int32_t OccupantAt(const CompactState& state, host::Int2 cell) const;
    bool Terrain(host::Int2 cell) const;
    void Unregister(CompactState& state, int32_t entity) const;
    void Register(CompactState& state, int32_t entity) const;
    // The head's chain, head first, into `chain`.
    void ChainOf(const CompactState& state, int32_t head, std::vector<int32_t>& chain) const;
    // The entity whose controller answers when `entity` is in the way: the
    // head of its chain, or itself.
    int32_t UnitOf(const CompactState& state, int32_t entity) const;
    bool UnitHolds(const CompactState& state, int32_t unit, int32_t entity) const;
    // The cells a unit tests when shoved; the mover tests its head's cell only.
    void UnitCells(const CompactState& state, int32_t unit, bool mover, std::vector<host::Int2>& cells) const;
    // Everything the head's step would shove, the head's own worm left out;
    // empty when something in the way cannot move.
    bool CollectShoved(const CompactState& state, int32_t head, host::Int2 step) const;
    void MoveUnit(CompactState& state, int32_t unit, host::Int2 step) const;
    // The head steps and its body follows; `pickup`, when not -1, joins at the tail first.
    void StepWorm(CompactState& state, int32_t head, host::Int2 step, int32_t pickup) const;
    // Heads standing on goals finish; true when every head has.
    bool FinishHeadsOnGoals(CompactState& state) const;

    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<uint8_t> terrain_;
    std::vector<Fixed> fixed_;
    std::vector<int32_t> heads_;
    std::vector<int32_t> goals_;
    CompactState start_;

    // Work space of one turn and one key: a level serves one thread.
    mutable std::vector<int32_t> chain_;
    mutable std::vector<int32_t> shoved_;
    mutable std::vector<int32_t> stack_;
    mutable std::vector<int32_t> obstacles_;
    mutable std::vector<host::Int2> cells_;
    mutable std::string key_;
};

}  // namespace annelid
