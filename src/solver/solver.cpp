#include "solver/solver.h"

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <exception>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "solver/fingerprint_set.h"
#include "solver/search_tree.h"
#include "solver/search_worker.h"

namespace annelid {

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Positions one worker expands in a row: neighbours in the tree, so its walks stay short.
constexpr size_t kChunk = 16;
// Chunks per thread in one round of work; the round's finds are then added in
// order. Short rounds keep little in hand; each costs one wait for the slowest.
constexpr size_t kChunksPerThread = 16;
// Helpers start once a depth has this many chunks for each: until then the
// levels they would have to build cost more than they would save.
constexpr size_t kChunksToStart = 2;

bool UsesCompact(const SolveOptions& options) {
    return options.compactTurns && !options.network;
}

int32_t ThreadsFor(const SolveOptions& options) {
    // A scripted network is one object; it cannot serve several levels at once.
    if (options.network)
        return 1;
    if (options.threads > 0)
        return options.threads;
    return static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
}

// A breadth-first search run in rounds. In a round the workers expand
// contiguous chunks of the current depth, each on its own level; then the
// coordinator goes through the chunks in order and keeps every first find.
// That is exactly the order one level would find them in, so the tree, the
// solution and every count are those of a single thread.
//
// The seen set holds 128-bit fingerprints, not keys. Two positions would be
// confused only if both 64-bit halves collided; over the few billion positions
// any search here can hold that chance is below one in 10^18, far less than
// that of a hardware fault.
class Search {
public:
    // `start` is the level on this thread, already where the search starts.
    Search(const host::ObjectTemplate& level, const host::ComponentRegistry& registry,
           const SolveOptions& options, std::unique_ptr<TurnResolver> start);
    ~Search();
    Search(const Search&) = delete;
    Search& operator=(const Search&) = delete;

    SolveResult Run();

private:
    void StartHelpers();
    void Helper();
    void RunRound(size_t begin, size_t end);
    void ExpandChunks(SearchWorker* worker);
    bool TakeRound(SolveResult& result);
    void Fail(std::exception_ptr error);
    void RethrowFailure();
    int64_t MemoryBytes() const;
    void Report(Clock::time_point start, int32_t depth);

    const host::ObjectTemplate& level_;
    const host::ComponentRegistry& registry_;
    const SolveOptions& options_;
    const size_t threads_;
    // Nodes are numbered in 32 bits.
    const int64_t limit_;

    std::unique_ptr<SearchWorker> own_;
    std::unique_ptr<SearchTree> tree_;
    FingerprintSet seen_;
    // Walk checks of the depth being expanded, and of the one being found.
    std::vector<uint32_t> checks_;
    std::vector<uint32_t> nextChecks_;
    int64_t expanded_ = 0;
    int64_t peakBytes_ = 0;
    double lastReport_ = 0.0;

    // The round: written by the coordinator while the helpers wait.
    size_t roundBegin_ = 0;
    size_t roundEnd_ = 0;
    size_t depthBegin_ = 0;
    size_t chunkCount_ = 0;
    std::vector<std::vector<Found>> chunks_;
    std::atomic<size_t> nextChunk_{0};
    std::atomic<size_t> firstWin_{0};
    std::atomic<bool> failed_{false};
    bool started_ = false;
    bool finished_ = false;
    std::mutex errorGuard_;
    std::exception_ptr error_;

    std::barrier<> sync_;
    std::vector<std::thread> helpers_;
};

Search::Search(const host::ObjectTemplate& level, const host::ComponentRegistry& registry,
               const SolveOptions& options, std::unique_ptr<TurnResolver> start)
    : level_(level),
      registry_(registry),
      options_(options),
      threads_(static_cast<size_t>(ThreadsFor(options))),
      limit_(std::min<int64_t>(options.maxStates, std::numeric_limits<int32_t>::max())),
      own_(std::make_unique<SearchWorker>(std::move(start), UsesCompact(options))),
      sync_(static_cast<std::ptrdiff_t>(threads_)) {}

Search::~Search() {
    if (helpers_.empty())
        return;
    // Helpers wait for the next round; an empty one with the flag set lets them go.
    finished_ = true;
    sync_.arrive_and_wait();
    for (std::thread& helper : helpers_)
        helper.join();
}

void Search::Fail(std::exception_ptr error) {
    const std::lock_guard<std::mutex> lock(errorGuard_);
    if (!error_)
        error_ = error;
    failed_ = true;
}

void Search::RethrowFailure() {
    if (failed_)
        std::rethrow_exception(error_);
}

void Search::StartHelpers() {
    started_ = true;
    for (size_t k = 1; k < threads_; ++k) {
        try {
            helpers_.emplace_back([this] { Helper(); });
        } catch (const std::system_error&) {
            // The system gave fewer threads than asked for; the others share the work.
            sync_.arrive_and_drop();
        }
    }
    // Every helper has built its level (or failed to) before the first round.
    sync_.arrive_and_wait();
    RethrowFailure();
}

void Search::Helper() {
    std::unique_ptr<SearchWorker> worker;
    try {
        worker = std::make_unique<SearchWorker>(level_, registry_, options_.after, options_.network,
                                                UsesCompact(options_));
    } catch (...) {
        Fail(std::current_exception());
    }
    sync_.arrive_and_wait();
    while (true) {
        sync_.arrive_and_wait();
        if (finished_)
            return;
        ExpandChunks(worker.get());
        sync_.arrive_and_wait();
    }
}

void Search::ExpandChunks(SearchWorker* worker) {
    try {
        for (size_t c = nextChunk_.fetch_add(1); c < chunkCount_; c = nextChunk_.fetch_add(1)) {
            // Finds after a win are never taken, and nothing counts once a worker has failed.
            if (failed_ || !worker || c > firstWin_.load())
                continue;
            std::vector<Found>& out = chunks_[c];
            const size_t end = std::min(roundEnd_, roundBegin_ + (c + 1) * kChunk);
            for (size_t node = roundBegin_ + c * kChunk; node < end; ++node) {
                const uint32_t check = checks_[node - depthBegin_];
                if (worker->Expand(*tree_, static_cast<int32_t>(node), check, seen_, out)) {
                    size_t win = firstWin_.load();
                    while (c < win && !firstWin_.compare_exchange_weak(win, c)) {
                    }
                    break;
                }
            }
        }
    } catch (...) {
        Fail(std::current_exception());
    }
}

void Search::RunRound(size_t begin, size_t end) {
    roundBegin_ = begin;
    roundEnd_ = end;
    chunkCount_ = (end - begin + kChunk - 1) / kChunk;
    if (chunks_.size() < chunkCount_)
        chunks_.resize(chunkCount_);
    for (size_t c = 0; c < chunkCount_; ++c)
        chunks_[c].clear();
    nextChunk_ = 0;
    firstWin_ = SIZE_MAX;
    if (!helpers_.empty())
        sync_.arrive_and_wait();
    ExpandChunks(own_.get());
    if (!helpers_.empty())
        sync_.arrive_and_wait();
    RethrowFailure();
}

// Goes through the round's finds in the order one level would have met them.
// True when the search is over: a win, or the limit.
bool Search::TakeRound(SolveResult& result) {
    for (size_t c = 0; c < chunkCount_; ++c) {
        for (const Found& found : chunks_[c]) {
            if (found.won) {
                result.status = SolveStatus::Solved;
                result.moves = tree_->MovesTo(found.parent);
                result.moves.push_back(UnpackMove(found.move));
                expanded_ = found.parent;
                return true;
            }
            if (!seen_.Insert(found.fingerprint))
                continue;
            tree_->Add(found.parent, UnpackMove(found.move));
            nextChecks_.push_back(WalkCheck(found.fingerprint));
            if (static_cast<int64_t>(tree_->Size()) >= limit_) {
                result.status = SolveStatus::LimitReached;
                expanded_ = found.parent;
                return true;
            }
        }
    }
    expanded_ = static_cast<int64_t>(roundEnd_);
    return false;
}

int64_t Search::MemoryBytes() const {
    int64_t bytes = seen_.Bytes() + tree_->Bytes();
    bytes += static_cast<int64_t>((checks_.capacity() + nextChecks_.capacity()) * sizeof(uint32_t));
    bytes += static_cast<int64_t>(chunks_.capacity() * sizeof(std::vector<Found>));
    for (const std::vector<Found>& chunk : chunks_)
        bytes += static_cast<int64_t>(chunk.capacity() * sizeof(Found));
    return bytes;
}

void Search::Report(Clock::time_point start, int32_t depth) {
    peakBytes_ = std::max(peakBytes_, MemoryBytes());
    if (!options_.progress || SecondsSince(start) - lastReport_ < 1.0)
        return;
    lastReport_ = SecondsSince(start);
    SolveProgress p;
    p.states = static_cast<int64_t>(tree_->Size());
    p.expanded = expanded_;
    p.depth = depth;
    p.seconds = lastReport_;
    p.memoryBytes = MemoryBytes();
    options_.progress(p);
}

SolveResult Search::Run() {
    const Clock::time_point start = Clock::now();
    TurnResolver& resolver = own_->resolver();
    tree_ = std::make_unique<SearchTree>(std::max(resolver.Selected(), 0));
    const Fingerprint root = own_->PositionFingerprint();
    seen_.Insert(root);
    checks_.push_back(WalkCheck(root));

    SolveResult result;
    result.status = SolveStatus::Unsolvable;
    result.compactTurns = own_->Compact();
    if (UsesCompact(options_) && !own_->Compact()) {
        result.compactRefused = own_->CompactRefused();
        if (options_.realRules)
            options_.realRules(result.compactRefused);
    }
    const size_t round = kChunk * kChunksPerThread * threads_;
    bool over = false;
    while (!over) {
        const int32_t depth = tree_->Depths() - 1;
        depthBegin_ = static_cast<size_t>(tree_->DepthStart(depth));
        const size_t depthEnd = tree_->Size();
        if (depthBegin_ == depthEnd)
            break;
        result.depth = depth + 1;
        if (threads_ > 1 && !started_ && depthEnd - depthBegin_ >= kChunk * kChunksToStart * threads_)
            StartHelpers();
        tree_->BeginDepth();
        for (size_t begin = depthBegin_; begin < depthEnd && !over; begin += round) {
            if (options_.deadline && Clock::now() >= *options_.deadline) {
                result.status = SolveStatus::LimitReached;
                result.outOfTime = true;
                over = true;
                break;
            }
            // Finds are counted against the limit as they are taken, so only a
            // limit of one, which the start meets, stops the search here.
            if (static_cast<int64_t>(tree_->Size()) >= limit_) {
                result.status = SolveStatus::LimitReached;
                over = true;
                break;
            }
            RunRound(begin, std::min(depthEnd, begin + round));
            over = TakeRound(result);
            Report(start, result.depth);
        }
        checks_.swap(nextChecks_);
        nextChecks_.clear();
    }
    if (result.status == SolveStatus::Solved)
        result.depth = static_cast<int32_t>(result.moves.size());
    result.states = static_cast<int64_t>(tree_->Size());
    result.expanded = expanded_;
    result.seconds = SecondsSince(start);
    result.memoryBytes = std::max(peakBytes_, MemoryBytes());
    return result;
}

}  // namespace

SolveResult Solve(const host::ObjectTemplate& level, const host::ComponentRegistry& registry,
                  const SolveOptions& options) {
    SolveResult result;
    {
        auto start = std::make_unique<TurnResolver>(level, registry, options.network);
        if (!start->PlayScripted(options.after)) {
            result.status = start->Won() ? SolveStatus::AlreadyWon : SolveStatus::Unsolvable;
            result.states = 0;
            return result;
        }
        Search search(level, registry, options, std::move(start));
        result = search.Run();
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
