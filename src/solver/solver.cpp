#include "solver/solver.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <stdexcept>
#include <string_view>
#include <unordered_set>

namespace annelid {

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Node {
    int32_t parent = -1;
    int32_t depth = 0;
    SolverMove move;
};

// The search tree and the one live level that walks it.
class Search {
public:
    Search(TurnResolver& resolver, int64_t maxStates) : resolver_(resolver), maxStates_(maxStates) {}

    SolveResult Run(const std::function<void(const SolveProgress&)>& progress);

private:
    bool Add(int32_t parent, SolverMove move, StateKey key);
    std::vector<int32_t> PathTo(int32_t node) const;
    void GoTo(int32_t node);
    std::vector<SolverMove> MovesTo(int32_t node) const;
    SolveProgress Progress(Clock::time_point start, int32_t depth) const;

    TurnResolver& resolver_;
    int64_t maxStates_;
    std::vector<Node> nodes_;
    std::deque<StateKey> keys_;
    std::unordered_set<std::string_view> seen_;
    std::vector<int32_t> current_;
    int64_t keyBytes_ = 0;
};

bool Search::Add(int32_t parent, SolverMove move, StateKey key) {
    keys_.push_back(std::move(key));
    if (!seen_.insert(keys_.back()).second) {
        keys_.pop_back();
        return false;
    }
    keyBytes_ += static_cast<int64_t>(keys_.back().size());
    Node node;
    node.parent = parent;
    node.depth = parent < 0 ? 0 : nodes_[static_cast<size_t>(parent)].depth + 1;
    node.move = move;
    nodes_.push_back(node);
    return true;
}

std::vector<int32_t> Search::PathTo(int32_t node) const {
    std::vector<int32_t> path;
    for (int32_t n = node; n > 0; n = nodes_[static_cast<size_t>(n)].parent)
        path.push_back(n);
    return {path.rbegin(), path.rend()};
}

std::vector<SolverMove> Search::MovesTo(int32_t node) const {
    std::vector<SolverMove> moves;
    for (int32_t n : PathTo(node))
        moves.push_back(nodes_[static_cast<size_t>(n)].move);
    return moves;
}

// Breadth-first order visits cousins one after another, so the walk between
// two positions is short: back to the common ancestor, then forward.
void Search::GoTo(int32_t node) {
    const std::vector<int32_t> path = PathTo(node);
    size_t common = 0;
    while (common < path.size() && common < current_.size() && path[common] == current_[common])
        ++common;
    while (current_.size() > common) {
        if (!resolver_.Undo())
            throw std::runtime_error("undo refused while walking the search tree");
        current_.pop_back();
    }
    for (size_t k = common; k < path.size(); ++k) {
        const TurnOutcome outcome = resolver_.Play(nodes_[static_cast<size_t>(path[k])].move);
        if (outcome != TurnOutcome::Moved)
            throw std::runtime_error("a move played differently the second time");
        current_.push_back(path[k]);
    }
    if (resolver_.Key() != keys_[static_cast<size_t>(node)])
        throw std::runtime_error("undo and replay did not restore the position (depth " +
                                 std::to_string(path.size()) + ")");
}

SolveProgress Search::Progress(Clock::time_point start, int32_t depth) const {
    SolveProgress p;
    p.states = static_cast<int64_t>(nodes_.size());
    p.depth = depth;
    p.seconds = SecondsSince(start);
    p.keyBytes = keyBytes_;
    return p;
}

SolveResult Search::Run(const std::function<void(const SolveProgress&)>& progress) {
    const Clock::time_point start = Clock::now();
    double lastReport = 0.0;
    SolveResult result;
    Add(-1, {std::max(resolver_.Selected(), 0), MoveInput::Up}, resolver_.Key());
    result.status = SolveStatus::Unsolvable;
    bool stop = false;
    for (size_t i = 0; i < nodes_.size() && !stop; ++i) {
        const auto node = static_cast<int32_t>(i);
        result.depth = nodes_[i].depth + 1;
        GoTo(node);
        // The worm that just moved goes first: among shortest solutions the
        // first found then switches worms less often.
        const int32_t heads = resolver_.HeadCount();
        for (int32_t k = 0; k < heads && !stop; ++k) {
            const int32_t head = (nodes_[i].move.head + k) % heads;
            if (!resolver_.HeadPlayable(head))
                continue;
            for (MoveInput step : SolverSteps()) {
                const SolverMove move{head, step};
                const TurnOutcome outcome = resolver_.Play(move);
                if (outcome == TurnOutcome::Won) {
                    result.status = SolveStatus::Solved;
                    result.moves = MovesTo(node);
                    result.moves.push_back(move);
                    stop = true;
                    break;
                }
                if (outcome != TurnOutcome::Moved)
                    continue;
                const bool added = Add(node, move, resolver_.Key());
                if (!resolver_.Undo())
                    throw std::runtime_error("a move could not be undone");
                if (added && static_cast<int64_t>(nodes_.size()) >= maxStates_) {
                    result.status = SolveStatus::LimitReached;
                    stop = true;
                    break;
                }
            }
        }
        if (progress && (i & 63) == 0 && SecondsSince(start) - lastReport >= 1.0) {
            lastReport = SecondsSince(start);
            progress(Progress(start, result.depth));
        }
    }
    if (result.status == SolveStatus::Solved)
        result.depth = static_cast<int32_t>(result.moves.size());
    result.states = static_cast<int64_t>(nodes_.size());
    result.seconds = SecondsSince(start);
    result.keyBytes = keyBytes_;
    return result;
}

}  // namespace

SolveResult Solve(const host::ObjectTemplate& level, const host::ComponentRegistry& registry,
                  const SolveOptions& options) {
    SolveResult result;
    {
        TurnResolver resolver(level, registry, options.network);
        if (!resolver.PlayScripted(options.after)) {
            result.status = resolver.Won() ? SolveStatus::AlreadyWon : SolveStatus::Unsolvable;
            result.states = 0;
            return result;
        }
        Search search(resolver, options.maxStates);
        result = search.Run(options.progress);
    }
    // The level that found the win has ended; a fresh one plays it again for the letters.
    if (result.status == SolveStatus::Solved) {
        std::optional<std::string> inputs =
            SolutionInputs(level, registry, options.after, result.moves, options.network);
        if (!inputs)
            throw std::runtime_error("the solution found does not win when played again");
        result.moveString = *inputs;
    }
    return result;
}

std::optional<std::string> SolutionInputs(const host::ObjectTemplate& level,
                                          const host::ComponentRegistry& registry,
                                          const std::vector<MoveInput>& after,
                                          const std::vector<SolverMove>& moves, IPowerNetwork* network) {
    TurnResolver resolver(level, registry, network);
    if (!resolver.PlayScripted(after))
        return std::nullopt;
    std::string letters;
    for (const SolverMove& move : moves) {
        if (resolver.Ended())
            return std::nullopt;
        if (move.head < 0 || move.head >= resolver.HeadCount() || !resolver.HeadPlayable(move.head))
            return std::nullopt;
        letters.append(static_cast<size_t>(resolver.SwitchTo(move.head)), MoveLetter(MoveInput::Next));
        const TurnOutcome outcome = resolver.Play(move);
        if (outcome != TurnOutcome::Moved && outcome != TurnOutcome::Won)
            return std::nullopt;
        letters.push_back(MoveLetter(move.step));
    }
    if (!resolver.Won())
        return std::nullopt;
    return letters;
}

}  // namespace annelid
