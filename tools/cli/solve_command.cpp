#include "solve_command.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <string_view>
#include <thread>
#include <vector>

#include "headless/playable_level.h"
#include "input/move_script.h"
#include "level/register_level_components.h"
#include "solver/hint.h"
#include "solver/solver.h"

namespace annelid::cli {

namespace {

// Exit codes of both commands. Reaching the limit has its own code, because it proves nothing: the
// level may still be solvable with a higher --max-states.
constexpr int kSolvable = 0;
constexpr int kUnsolvable = 1;
constexpr int kBadInput = 2;
constexpr int kLimitReached = 3;

// A player asking for a hint waits a few seconds, not minutes; a solve is
// asked for by whoever makes levels, who can wait longer or give more.
constexpr double kHintSeconds = 10.0;
constexpr double kSolveSeconds = 60.0;

struct SearchArguments {
    std::string level;
    std::vector<MoveInput> after;
    int64_t maxStates = 1000000;
    double maxSeconds = 0.0;
    int32_t threads = 1;
    // Asked for more threads than there are cores.
    int32_t threadsAsked = 0;
    bool help = false;
};

constexpr std::string_view kSolveUsage =
    "LEVEL [--after MOVES] [--max-states N] [--max-seconds S] [--threads N]";
constexpr std::string_view kHintUsage = "LEVEL [--after MOVES] [--max-states N] [--max-seconds S]";

int32_t Cores() {
    return static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
}

// A thread count: a whole number from 0 (every core) up.
std::optional<int32_t> ParseThreads(const std::string& text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < 0)
        return std::nullopt;
    return value;
}

// Seconds: a number from 0 up (0 stops before the first round of work).
std::optional<double> ParseSeconds(const std::string& text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !(value >= 0.0) || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<SearchArguments> ParseSearchArguments(int argc, const char* const* argv, bool allowThreads,
                                                    double defaultSeconds, std::string& error) {
    SearchArguments args;
    args.maxSeconds = defaultSeconds;
    bool haveLevel = false;
    for (int k = 0; k < argc; ++k) {
        const std::string_view arg = argv[k];
        if (arg == "--help" || arg == "-h") {
            args.help = true;
        } else if (arg == "--after" || arg == "--max-states" || arg == "--max-seconds" ||
                   (allowThreads && arg == "--threads")) {
            if (k + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return std::nullopt;
            }
            const std::string value = argv[++k];
            if (arg == "--after") {
                std::string moveError;
                std::optional<std::vector<MoveInput>> moves = ParseMoves(value, moveError);
                if (!moves) {
                    error = "--after: " + moveError;
                    return std::nullopt;
                }
                args.after = std::move(*moves);
            } else if (arg == "--threads") {
                const std::optional<int32_t> threads = ParseThreads(value);
                if (!threads) {
                    error = "--threads: '" + value + "' is not a whole number (0 for every core)";
                    return std::nullopt;
                }
                // More levels than cores only take turns on them, each with its memory.
                args.threads = *threads == 0 ? Cores() : std::min(*threads, Cores());
                args.threadsAsked = *threads > Cores() ? *threads : 0;
            } else if (arg == "--max-seconds") {
                const std::optional<double> seconds = ParseSeconds(value);
                if (!seconds) {
                    error = "--max-seconds: '" + value + "' is not a number of seconds from 0 up";
                    return std::nullopt;
                }
                args.maxSeconds = *seconds;
            } else {
                const std::optional<int64_t> count = ParseCount(value);
                if (!count) {
                    error = "--max-states: '" + value + "' is not a positive whole number";
                    return std::nullopt;
                }
                args.maxStates = *count;
            }
        } else if (arg.starts_with("-")) {
            error = "unknown option '" + std::string(arg) + "'";
            return std::nullopt;
        } else if (haveLevel) {
            error = "one level at a time ('" + args.level + "' and '" + std::string(arg) + "')";
            return std::nullopt;
        } else {
            args.level = std::string(arg);
            haveLevel = true;
        }
    }
    if (!haveLevel && !args.help) {
        error = "which level?";
        return std::nullopt;
    }
    return args;
}

// The level named on the command line, checked in full; errors go to stderr.
std::optional<LevelFile> LoadChecked(const std::string& path, const host::ComponentRegistry& registry) {
    LevelLoad load = LoadPlayableLevel(path, registry);
    if (!load.file)
        std::cerr << load.errors.ToString();
    return std::move(load.file);
}

// What the whole process holds in memory, levels included; nothing where the
// system does not say.
std::optional<int64_t> ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    int64_t pages = 0;
    int64_t resident = 0;
    // The first two fields of statm are the total and the resident size in pages. If the file
    // cannot be opened, the read fails as well and no figure is given.
    if (!(statm >> pages >> resident))
        return std::nullopt;
    // With pages of 4096 bytes, 2560 resident pages are 10485760 bytes, which prints as 10.0 MiB.
    return resident * static_cast<int64_t>(sysconf(_SC_PAGESIZE));
}

// Uses steps of 1024 and one decimal: 1572864 bytes give "1.5 MiB".
std::string Mebibytes(int64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return text;
}

// The search's own tables are counted from what they hold allocated; the
// resident figure adds the levels the threads play and everything else.
void PrintProgress(const SolveProgress& p) {
    // Both ratios fall back to 0 when there is no time or no state yet to divide by.
    const double perSecond = p.seconds > 0.0 ? static_cast<double>(p.expanded) / p.seconds : 0.0;
    const double perState =
        p.states > 0 ? static_cast<double>(p.memoryBytes) / static_cast<double>(p.states) : 0.0;
    char bytesPerState[32];
    std::snprintf(bytesPerState, sizeof bytesPerState, "%.1f", perState);
    std::cerr << "solve: " << p.states << " states, " << static_cast<int64_t>(perSecond)
              << " expanded/s, depth " << p.depth << ", search tables " << Mebibytes(p.memoryBytes) << " ("
              << bytesPerState << " B/state)";
    // The process figure is left out of the line where the system gives none.
    if (const std::optional<int64_t> resident = ResidentBytes())
        std::cerr << ", process " << Mebibytes(*resident);
    std::cerr << "\n";
}

// The search's bounds from the command line; the clock starts now, with the level loaded.
SolveOptions SearchOptions(const SearchArguments& args, std::string_view command) {
    SolveOptions options;
    options.after = args.after;
    options.maxStates = args.maxStates;
    // Past a few decades the clock's count would overflow: that is no bound at all.
    if (args.maxSeconds < 1e9) {
        options.deadline = std::chrono::steady_clock::now() +
                           std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                               std::chrono::duration<double>(args.maxSeconds));
    }
    options.realRules = [command](const std::string& why) {
        std::cerr << "annelid-cli " << command << ": the fast copy of the rules does not take this level ("
                  << why << "); every position is played through the full rules, hundreds of times slower\n";
    };
    return options;
}

void PrintLimit(bool outOfTime, int64_t states, const SearchArguments& args) {
    if (outOfTime) {
        std::cout << "time limit reached (explored " << states << " states in the " << args.maxSeconds
                  << " s given; --max-seconds gives more)\n";
    } else {
        std::cout << "limit reached (explored " << states << " states)\n";
    }
}

int Usage(std::string_view command, std::string_view usage, const std::string& problem) {
    std::cerr << "annelid-cli " << command << ": " << problem << "\n"
              << "usage: annelid-cli " << command << " " << usage << "\n";
    return kBadInput;
}

}  // namespace

// Accepts a whole number from 1 up that fills the entire text. "0", "-5", "12x", an empty string
// and a number beyond 64 bits give nothing. The check command uses it for its own --max-states, so
// a change here affects both.
std::optional<int64_t> ParseCount(const std::string& text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value <= 0)
        return std::nullopt;
    return value;
}

int RunSolve(int argc, const char* const* argv) {
    std::string error;
    const std::optional<SearchArguments> args = ParseSearchArguments(argc, argv, true, kSolveSeconds, error);
    if (!args)
        return Usage("solve", kSolveUsage, error);
    if (args->help) {
        std::cout << "usage: annelid-cli solve " << kSolveUsage << "\n"
                  << "Prints the shortest solution in the letters of 'play' (a worm switch is free, undo is "
                     "not a move).\n"
                     "--threads N plays N copies of the level side by side (default 1, 0 for every core,\n"
                     "at most one per core); the answer and the state count are the same for any N.\n"
                     "--max-seconds S stops the search after about S seconds (default 60).\n"
                     "A search longer than a second prints its progress on stderr.\n"
                     "Exit 0 solvable, 1 unsolvable, 3 limit reached, 2 bad input.\n";
        return kSolvable;
    }
    host::ComponentRegistry registry;
    RegisterLevelComponents(registry);
    const std::optional<LevelFile> file = LoadChecked(args->level, registry);
    if (!file)
        return kBadInput;

    if (args->threadsAsked > 0) {
        std::cerr << "annelid-cli solve: --threads " << args->threadsAsked << " is more than the " << Cores()
                  << " cores; " << args->threads << " are used\n";
    }
    SolveOptions options = SearchOptions(*args, "solve");
    options.threads = args->threads;
    options.progress = PrintProgress;
    SolveResult result;
    try {
        result = Solve(file->level, registry, options);
    } catch (const std::exception& e) {
        std::cerr << "annelid-cli solve: " << args->level << ": " << e.what() << "\n";
        return kBadInput;
    }
    switch (result.status) {
        case SolveStatus::AlreadyWon:
            std::cout << "solvable in 0 moves: \n";
            return kSolvable;
        case SolveStatus::Solved:
            std::cout << "solvable in " << result.moves.size() << " moves: " << result.moveString << "\n";
            return kSolvable;
        case SolveStatus::Unsolvable:
            std::cout << "unsolvable (explored " << result.states << " states)\n";
            return kUnsolvable;
        case SolveStatus::LimitReached:
            PrintLimit(result.outOfTime, result.states, *args);
            return kLimitReached;
    }
    return kBadInput;
}

int RunHint(int argc, const char* const* argv) {
    std::string error;
    const std::optional<SearchArguments> args = ParseSearchArguments(argc, argv, false, kHintSeconds, error);
    if (!args)
        return Usage("hint", kHintUsage, error);
    if (args->help) {
        std::cout << "usage: annelid-cli hint " << kHintUsage << "\n"
                  << "Prints the next move toward the nearest win, or how many undos leave a dead end.\n"
                     "--max-seconds S stops the search after about S seconds (default 10).\n"
                     "Exit 0 a move (or already won), 1 dead end, 3 limit reached, 2 bad input.\n";
        return kSolvable;
    }
    host::ComponentRegistry registry;
    RegisterLevelComponents(registry);
    const std::optional<LevelFile> file = LoadChecked(args->level, registry);
    if (!file)
        return kBadInput;

    Hint hint;
    try {
        hint = NextMoveHint(file->level, registry, SearchOptions(*args, "hint"));
    } catch (const std::exception& e) {
        std::cerr << "annelid-cli hint: " << args->level << ": " << e.what() << "\n";
        return kBadInput;
    }
    switch (hint.kind) {
        case HintKind::NextMove:
            std::cout << "next move: " << hint.inputs << " (" << hint.movesLeft << " moves to win)\n";
            return kSolvable;
        case HintKind::Won:
            std::cout << "already won\n";
            return kSolvable;
        case HintKind::DeadEnd:
            if (hint.undos < 0) {
                std::cout << "dead end: no solution from here, nor from the start\n";
            } else {
                std::cout << "dead end: no solution from here (undo " << hint.undos << " moves)\n";
            }
            return kUnsolvable;
        case HintKind::Unknown:
            PrintLimit(hint.outOfTime, hint.states, *args);
            return kLimitReached;
    }
    return kBadInput;
}

}  // namespace annelid::cli
