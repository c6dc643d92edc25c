#include "solver/reachable.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "solver/compact_level.h"
#include "solver/fingerprint.h"
#include "solver/search_tree.h"
#include "solver/turn_resolver.h"

namespace annelid {

namespace {

struct FingerprintHash {
    size_t operator()(const Fingerprint& f) const { return static_cast<size_t>(f.a ^ (f.b * 31)); }
};

// Walks one level from position to position of the tree: on the compact copy
// by replaying values, on the real rules by undoing back to the common
// ancestor. A win ends a real level, so the walker then starts a fresh one.
class Walker {
public:
    Walker(const host::ObjectTemplate& level, const host::ComponentRegistry& registry, bool compact)
        : level_(level), registry_(registry), resolver_(std::make_unique<TurnResolver>(level, registry)) {
        if (compact)
            compact_ = CompactLevel::From(*resolver_);
        if (compact_)
            states_.push_back(compact_->Start());
    }

    Fingerprint Here() const {
        return compact_ ? compact_->KeyFingerprint(states_[current_.size()]) : resolver_->KeyFingerprint();
    }

    int32_t HeadCount() const { return compact_ ? compact_->HeadCount() : resolver_->HeadCount(); }

    bool HeadPlayable(int32_t head) const {
        return compact_ ? compact_->HeadPlayable(states_[current_.size()], head)
                        : resolver_->HeadPlayable(head);
    }

    void GoTo(const SearchTree& tree, int32_t node) {
        tree.PathTo(node, path_);
        size_t common = 0;
        while (common < path_.size() && common < current_.size() && path_[common] == current_[common])
            ++common;
        if (compact_) {
            current_.resize(common);
        } else {
            while (current_.size() > common) {
                if (!resolver_->Undo())
                    throw std::runtime_error("undo refused while walking the reachable positions");
                current_.pop_back();
            }
        }
        for (size_t k = common; k < path_.size(); ++k) {
            if (Step(tree.Move(path_[k])) != TurnOutcome::Moved)
                throw std::runtime_error("a move played differently the second time");
            current_.push_back(path_[k]);
        }
    }

    // Plays `move` from where the walker stands and comes back; the position
    // reached is in `reached` when the move moved.
    TurnOutcome Try(SolverMove move, Fingerprint& reached) {
        if (compact_) {
            trial_ = states_[current_.size()];
            const TurnOutcome outcome = compact_->Play(trial_, move);
            if (outcome == TurnOutcome::Moved)
                reached = compact_->KeyFingerprint(trial_);
            return outcome;
        }
        const TurnOutcome outcome = resolver_->Play(move);
        if (outcome == TurnOutcome::Won) {
            resolver_ = std::make_unique<TurnResolver>(level_, registry_);
            current_.clear();
        } else if (outcome == TurnOutcome::Moved) {
            reached = resolver_->KeyFingerprint();
            if (!resolver_->Undo())
                throw std::runtime_error("a move could not be undone");
        }
        return outcome;
    }

private:
    TurnOutcome Step(SolverMove move) {
        if (!compact_)
            return resolver_->Play(move);
        const size_t at = current_.size();
        if (states_.size() < at + 2)
            states_.emplace_back();
        states_[at + 1] = states_[at];
        return compact_->Play(states_[at + 1], move);
    }

    const host::ObjectTemplate& level_;
    const host::ComponentRegistry& registry_;
    std::unique_ptr<TurnResolver> resolver_;
    std::unique_ptr<CompactLevel> compact_;
    std::vector<CompactState> states_;
    CompactState trial_;
    std::vector<int32_t> current_;
    std::vector<int32_t> path_;
};

}  // namespace

Reachable ExploreReachable(const host::ObjectTemplate& level, const host::ComponentRegistry& registry,
                           int64_t maxPositions, bool compactTurns) {
    Walker walker(level, registry, compactTurns);
    SearchTree tree(0);
    std::unordered_map<Fingerprint, int32_t, FingerprintHash> index;
    index.emplace(walker.Here(), 0);
    // Each edge as (to, from), and the positions one move from a win.
    std::vector<std::pair<int32_t, int32_t>> edges;
    std::vector<bool> winnable(1, false);

    Reachable result;
    for (int32_t node = 0; node < static_cast<int32_t>(tree.Size()); ++node) {
        walker.GoTo(tree, node);
        for (int32_t head = 0; head < walker.HeadCount(); ++head) {
            if (!walker.HeadPlayable(head))
                continue;
            for (MoveInput step : SolverSteps()) {
                const SolverMove move{head, step};
                Fingerprint reached;
                const TurnOutcome outcome = walker.Try(move, reached);
                if (outcome == TurnOutcome::Won) {
                    winnable[static_cast<size_t>(node)] = true;
                    continue;
                }
                if (outcome != TurnOutcome::Moved)
                    continue;
                auto [it, added] = index.emplace(reached, static_cast<int32_t>(tree.Size()));
                if (added) {
                    if (static_cast<int64_t>(tree.Size()) >= maxPositions) {
                        result.positions = maxPositions;
                        result.overLimit = true;
                        return result;
                    }
                    tree.Add(node, move);
                    winnable.push_back(false);
                }
                edges.emplace_back(it->second, node);
            }
        }
    }

    // Back from the winnable positions along the edges reversed.
    const size_t count = tree.Size();
    std::vector<int32_t> firstEdge(count + 1, 0);
    for (const auto& [to, from] : edges)
        ++firstEdge[static_cast<size_t>(to) + 1];
    for (size_t k = 0; k < count; ++k)
        firstEdge[k + 1] += firstEdge[k];
    std::vector<int32_t> fromOf(edges.size());
    std::vector<int32_t> fill(firstEdge.begin(), firstEdge.end() - 1);
    for (const auto& [to, from] : edges)
        fromOf[static_cast<size_t>(fill[static_cast<size_t>(to)]++)] = from;
    std::vector<int32_t> queue;
    for (size_t k = 0; k < count; ++k) {
        if (winnable[k])
            queue.push_back(static_cast<int32_t>(k));
    }
    for (size_t q = 0; q < queue.size(); ++q) {
        const auto to = static_cast<size_t>(queue[q]);
        for (int32_t e = firstEdge[to]; e < firstEdge[to + 1]; ++e) {
            const auto from = static_cast<size_t>(fromOf[static_cast<size_t>(e)]);
            if (!winnable[from]) {
                winnable[from] = true;
                queue.push_back(static_cast<int32_t>(from));
            }
        }
    }
    result.positions = static_cast<int64_t>(count);
    result.deadEnds = static_cast<int64_t>(count - queue.size());
    return result;
}

}  // namespace annelid
