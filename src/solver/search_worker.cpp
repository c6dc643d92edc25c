#include "solver/search_worker.h"

#include <stdexcept>
#include <string>

namespace annelid {

uint32_t WalkCheck(Fingerprint f) {
    return static_cast<uint32_t>(f.b >> 32);
}

SearchWorker::SearchWorker(std::unique_ptr<TurnResolver> resolver, bool compact)
    : resolver_(std::move(resolver)) {
    if (compact)
        compact_ = CompactLevel::From(*resolver_, &compactRefused_);
    if (compact_)
        states_.push_back(compact_->Start());
}

SearchWorker::SearchWorker(const host::ObjectTemplate& level, const host::ComponentRegistry& registry,
                           std::span<const MoveInput> after, IPowerNetwork* network, bool compact)
    : resolver_(std::make_unique<TurnResolver>(level, registry, network)) {
    if (!resolver_->PlayScripted(after))
        throw std::runtime_error("the level ended while the given moves were played");
    if (compact)
        compact_ = CompactLevel::From(*resolver_, &compactRefused_);
    if (compact_)
        states_.push_back(compact_->Start());
}

Fingerprint SearchWorker::PositionFingerprint() const {
    // Entry 0 is the start and entry n the position after n moves, so the length of `current_` is
    // the index of the present one.
    if (compact_)
        return compact_->KeyFingerprint(states_[current_.size()]);
    return resolver_->KeyFingerprint();
}

// Breadth-first order visits cousins one after another, so the walk between
// two positions is short: back to the common ancestor, then forward.
void SearchWorker::GoTo(const SearchTree& tree, int32_t node, uint32_t check) {
    // Going from path 1, 5, 12 to path 1, 6, 15 keeps node 1, undoes two turns and plays two.
    tree.PathTo(node, path_);
    size_t common = 0;
    while (common < path_.size() && common < current_.size() && path_[common] == current_[common])
        ++common;
    while (current_.size() > common) {
        // A node is dropped only once its undo has succeeded, which keeps `current_` in step with
        // the level.
        if (!resolver_->Undo())
            throw std::runtime_error("undo refused while walking the search tree");
        current_.pop_back();
    }
    for (size_t k = common; k < path_.size(); ++k) {
        if (resolver_->Play(tree.Move(path_[k])) != TurnOutcome::Moved)
            throw std::runtime_error("a move played differently the second time");
        current_.push_back(path_[k]);
    }
    // Catches a position that undo or replay restored wrongly before its moves are recorded under
    // the wrong node.
    if (WalkCheck(resolver_->KeyFingerprint()) != check)
        throw std::runtime_error("undo and replay did not restore the position (depth " +
                                 std::to_string(path_.size()) + ")");
}

// A compact position is a value: going back is dropping copies, going
// forward is playing on a copy of the one before.
void SearchWorker::GoToCompact(const SearchTree& tree, int32_t node) {
    tree.PathTo(node, path_);
    size_t common = 0;
    while (common < path_.size() && common < current_.size() && path_[common] == current_[common])
        ++common;
    current_.resize(common);
    for (size_t k = common; k < path_.size(); ++k) {
        // Position k + 1 needs k + 2 entries. Entries past the present depth are kept after going
        // back and overwritten on the next walk.
        if (states_.size() < k + 2)
            states_.emplace_back();
        states_[k + 1] = states_[k];
        if (compact_->Play(states_[k + 1], tree.Move(path_[k])) != TurnOutcome::Moved)
            throw std::runtime_error("a move played differently the second time");
        current_.push_back(path_[k]);
    }
}

bool SearchWorker::ExpandCompact(const SearchTree& tree, int32_t node, const FingerprintSet& seen,
                                 std::vector<Found>& out) {
    GoToCompact(tree, node);
    // This reference stays valid through the loops because `states_` grows only in `GoToCompact`;
    // the trial moves change `trial_` alone.
    const CompactState& from = states_[current_.size()];
    const int32_t heads = compact_->HeadCount();
    const int32_t last = tree.Move(node).head;
    for (int32_t k = 0; k < heads; ++k) {
        // With three heads and head 1 moved last, the order is 1, 2, 0.
        const int32_t head = (last + k) % heads;
        if (!compact_->HeadPlayable(from, head))
            continue;
        for (MoveInput step : SolverSteps()) {
            const SolverMove move{head, step};
            // A fresh copy for each step takes the place of an undo, whatever the turn did to the
            // last one.
            trial_ = from;
            const TurnOutcome outcome = compact_->Play(trial_, move);
            if (outcome == TurnOutcome::Won) {
                // A win carries an empty fingerprint and is not looked up in the seen set; callers
                // have to test `won` first.
                out.push_back({{}, node, PackMove(move), true});
                return true;
            }
            if (outcome != TurnOutcome::Moved)
                continue;
            const Fingerprint f = compact_->KeyFingerprint(trial_);
            if (!seen.Contains(f))
                out.push_back({f, node, PackMove(move), false});
        }
    }
    return false;
}

bool SearchWorker::Expand(const SearchTree& tree, int32_t node, uint32_t check, const FingerprintSet& seen,
                          std::vector<Found>& out) {
    if (compact_)
        return ExpandCompact(tree, node, seen, out);
    GoTo(tree, node, check);
    // The worm that just moved goes first: among shortest solutions the
    // first found then switches worms less often.
    const int32_t heads = resolver_->HeadCount();
    const int32_t last = tree.Move(node).head;
    for (int32_t k = 0; k < heads; ++k) {
        const int32_t head = (last + k) % heads;
        if (!resolver_->HeadPlayable(head))
            continue;
        for (MoveInput step : SolverSteps()) {
            const SolverMove move{head, step};
            const TurnOutcome outcome = resolver_->Play(move);
            if (outcome == TurnOutcome::Won) {
                out.push_back({{}, node, PackMove(move), true});
                // Returns without an undo, so the level stands past the position `current_`
                // describes and no further walk can start from it.
                return true;
            }
            // Only a turn that came back as `Moved` is undone; an undo here would take back the
            // move that led to this node.
            if (outcome != TurnOutcome::Moved)
                continue;
            // The key has to be read before the undo, while the level still stands in the new
            // position.
            const Fingerprint f = resolver_->KeyFingerprint();
            if (!resolver_->Undo())
                throw std::runtime_error("a move could not be undone");
            if (!seen.Contains(f))
                out.push_back({f, node, PackMove(move), false});
        }
    }
    return false;
}

}  // namespace annelid
