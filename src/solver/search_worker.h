#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "host/core/object_template.h"
#include "host/core/registry.h"
#include "input/move_script.h"
#include "solver/compact_level.h"
#include "solver/fingerprint_set.h"
#include "solver/search_tree.h"
#include "solver/turn_resolver.h"

namespace annelid {

// What trying one move met: a position not seen before the current batch of
// work (it may still repeat one found in the same batch), or a win.
struct Found {
    Fingerprint fingerprint;
    int32_t parent = 0;
    uint8_t move = 0;
    bool won = false;
};

// The few bits of a fingerprint kept for each position of the depth being
// expanded, to check that a walk through the tree arrived where it meant to.
uint32_t WalkCheck(Fingerprint f);

// One live copy of the level that walks the shared search tree and expands
// positions of it. It only reads the tree and the seen set; what it finds is
// handed back, to be added in a fixed order by whoever owns them.
class SearchWorker {
public:
    // Takes a level started where the search starts; it belongs to the calling
    // thread, which must be the one that uses it.
    // `compact`: play the search's turns on a compact copy of the level when
    // it is of the plain kind.
    SearchWorker(std::unique_ptr<TurnResolver> resolver, bool compact);
    // Builds one on the calling thread, playing `after` first.
    SearchWorker(const host::ObjectTemplate& level, const host::ComponentRegistry& registry,
                 std::span<const MoveInput> after, IPowerNetwork* network, bool compact);

    TurnResolver& resolver() { return *resolver_; }
    // The search's turns are played on a compact copy.
    bool Compact() const { return compact_ != nullptr; }
    // Why the compact copy did not take the level; empty when it did or was not asked to.
    const std::string& CompactRefused() const { return compactRefused_; }
    // The fingerprint of where the worker stands, in the kind of key its turns use.
    Fingerprint PositionFingerprint() const;

    // Tries every move of `node` in the search's order, appending to `out`
    // what was met; true when a move won (the level has then ended).
    bool Expand(const SearchTree& tree, int32_t node, uint32_t check, const FingerprintSet& seen,
                std::vector<Found>& out);

private:
    void GoTo(const SearchTree& tree, int32_t node, uint32_t check);
    // Played on values, the walk cannot drift as undo and replay could, so it
    // needs no check of where it arrived.
    void GoToCompact(const SearchTree& tree, int32_t node);
    bool ExpandCompact(const SearchTree& tree, int32_t node, const FingerprintSet& seen,
                       std::vector<Found>& out);

    std::unique_ptr<TurnResolver> resolver_;
    std::unique_ptr<CompactLevel> compact_;
    std::string compactRefused_;
    // The compact positions along `current_`, the start first; kept at their
    // largest count so that stepping reuses their memory.
    std::vector<CompactState> states_;
    CompactState trial_;
    // The nodes played from the root to reach the level's position.
    std::vector<int32_t> current_;
    std::vector<int32_t> path_;
};

}  // namespace annelid
