#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/core/object_template.h"
#include "host/core/registry.h"
#include "input/move_script.h"
#include "solver/turn_resolver.h"

namespace annelid {

enum class SolveStatus { Solved, Unsolvable, LimitReached, AlreadyWon };

struct SolveProgress {
    int64_t states = 0;
    // Positions whose moves have all been tried.
    int64_t expanded = 0;
    int32_t depth = 0;
    double seconds = 0.0;
    // What the search's own tables take now (seen set, tree, frontier); the
    // levels the workers play are not counted.
    int64_t memoryBytes = 0;
};

struct SolveOptions {
    // Played first, on the headless clock; the search starts where they leave the level.
    std::vector<MoveInput> after;
    int64_t maxStates = 1000000;
    // Levels played side by side, each on its own thread (0: one per core); the
    // result does not depend on how many. A scripted `network` keeps it to one.
    int32_t threads = 1;
    // Replaces the power manager (tests script their own reactions).
    IPowerNetwork* network = nullptr;
    // Plain levels (worms, bodies, blocks, goals) are played on a compact copy
    // that plays the same turns far faster; off, every turn goes through the
    // real rules. A scripted `network` always uses the real rules.
    bool compactTurns = true;
    // Called about once a second of searching.
    std::function<void(const SolveProgress&)> progress;
    // No round of work begins after it: the search ends as at the state limit,
    // with `outOfTime` set. None: no bound in time.
    std::optional<std::chrono::steady_clock::time_point> deadline;
    // Told before the search when compact turns were asked for but the level
    // is not of the plain kind, with why: every turn then takes the real
    // rules, hundreds of times slower.
    std::function<void(const std::string& why)> realRules;
};

struct SolveResult {
    SolveStatus status = SolveStatus::Unsolvable;
    // The shortest solution: moves, and the inputs that play it (worm switches included).
    std::vector<SolverMove> moves;
    std::string moveString;
    // Distinct positions found, the start included.
    int64_t states = 0;
    // Deepest level of the search that was finished or begun.
    int32_t depth = 0;
    double seconds = 0.0;
    int64_t expanded = 0;
    // The most the search's own tables took, looked at after each round of
    // work; the old and new seen table living together while it grows is not counted.
    int64_t memoryBytes = 0;
    // The turns were played on the compact copy of the level.
    bool compactTurns = false;
    // Why they were not, when they were asked for.
    std::string compactRefused;
    // The limit reached was the deadline.
    bool outOfTime = false;
};

// Breadth-first over moves through the level's real rules: a worm switch is
// free and an undo is not a move, so the first win met is a shortest one.
// Positions are stepped between by undoing back to the common ancestor and
// playing forward, and each one reached is checked against its fingerprint.
// With several threads each plays its own copy of the level over a share of
// every depth; what they find is taken in the order one thread would find it,
// so the solution and the counts are the same for any number of threads.
SolveResult Solve(const host::ObjectTemplate& level, const host::ComponentRegistry& registry,
                  const SolveOptions& options);

// The input letters that play `moves` from where `after` leaves the level,
// with the "next worm" presses the selection needs. Nothing when they do not win.
std::optional<std::string> SolutionInputs(const host::ObjectTemplate& level,
                                          const host::ComponentRegistry& registry,
                                          const std::vector<MoveInput>& after,
                                          const std::vector<SolverMove>& moves,
                                          IPowerNetwork* network = nullptr);

}  // namespace annelid
