#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/component.h"
#include "host/core/registry.h"
#include "level/level_manager.h"
#include "solver/fingerprint.h"
#include "world/cell_list.h"
#include "world/worm.h"

namespace annelid {

// Everything that makes two positions of a level play differently, packed into
// bytes: two positions get the same key exactly when the rules see the same
// board. Power states are left out; every evaluation recomputes them.
using StateKey = std::string;

// Reads the key of a running level. Built once per level: it remembers the
// authored entities in scene order and the components that keep play state
// (counter counts, expander and piston flags) of their own.
class StateKeyReader {
public:
    explicit StateKeyReader(const LevelManager& level);

    StateKey Read() const;
    // The fingerprint of Read(), built in buffers the reader keeps: one reader
    // serves one thread.
    Fingerprint ReadFingerprint() const;

    // A component's play state kept in the key beside its entity (a count, a flag).
    struct StateField {
        const host::Component* component;
        const host::ComponentField* field;
    };

    // The entities a key is made of, in key order.
    std::span<const Entity* const> Entities() const { return entities_; }
    // The component state a key holds after the entities, in key order.
    std::span<const StateField> StateFields() const { return fields_; }

private:
    // The key's bytes, valid until the next read.
    std::string_view ReadBytes() const;

    const World* world_ = nullptr;
    std::vector<const Entity*> entities_;
    // The same entities as worm segments, or null: the type never changes.
    std::vector<const Worm*> worms_;
    // The cells each entity started with: unchanged ones are keyed by one flag.
    std::vector<CellList> startCells_;
    std::vector<StateField> fields_;
    // A spawned piece's record; its buffer keeps its size between reads.
    struct Piece {
        std::string bytes;
        size_t size = 0;
    };

    mutable std::string buffer_;
    mutable std::vector<Piece> spawned_;
    mutable std::vector<size_t> order_;
};

}  // namespace annelid
