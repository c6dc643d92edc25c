#include "solve_command.h"

#include <charconv>
#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

#include "level/level_file.h"
#include "level/move_script.h"
#include "level/register_level_components.h"
#include "solver/hint.h"
#include "solver/solver.h"

namespace annelid::cli {

namespace {

constexpr int kSolvable = 0;
constexpr int kUnsolvable = 1;
constexpr int kBadInput = 2;
constexpr int kLimitReached = 3;

struct SearchArguments {
    std::string level;
    std::vector<MoveInput> after;
    int64_t maxStates = 1000000;
    bool help = false;
};

std::optional<SearchArguments> ParseSearchArguments(int argc, const char* const* argv, std::string& error) {
    SearchArguments args;
    bool haveLevel = false;
    for (int k = 0; k < argc; ++k) {
        const std::string_view arg = argv[k];
        if (arg == "--help" || arg == "-h") {
            args.help = true;
        } else if (arg == "--after" || arg == "--max-states") {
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
    LevelLoad load = LoadLevelFile(path, registry);
    if (!load.file)
        std::cerr << load.errors.ToString();
    return std::move(load.file);
}

void PrintProgress(const SolveProgress& p) {
    const double perSecond = p.seconds > 0.0 ? static_cast<double>(p.states) / p.seconds : 0.0;
    std::cerr << "solve: " << p.states << " states, " << static_cast<int64_t>(perSecond)
              << " states/s, depth " << p.depth << ", " << (p.keyBytes / 1024) << " KiB of keys\n";
}

int Usage(std::string_view command, const std::string& problem) {
    std::cerr << "annelid-cli " << command << ": " << problem << "\n"
              << "usage: annelid-cli " << command << " LEVEL [--after MOVES] [--max-states N]\n";
    return kBadInput;
}

}  // namespace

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
    const std::optional<SearchArguments> args = ParseSearchArguments(argc, argv, error);
    if (!args)
        return Usage("solve", error);
    if (args->help) {
        std::cout << "usage: annelid-cli solve LEVEL [--after MOVES] [--max-states N]\n"
                  << "Prints the shortest solution in the letters of 'play' (a worm switch is free, undo is "
                     "not a move).\nExit 0 solvable, 1 unsolvable, 3 limit reached, 2 bad input.\n";
        return kSolvable;
    }
    host::ComponentRegistry registry;
    RegisterLevelComponents(registry);
    const std::optional<LevelFile> file = LoadChecked(args->level, registry);
    if (!file)
        return kBadInput;

    SolveOptions options;
    options.after = args->after;
    options.maxStates = args->maxStates;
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
            std::cout << "limit reached (explored " << result.states << " states)\n";
            return kLimitReached;
    }
    return kBadInput;
}

int RunHint(int argc, const char* const* argv) {
    std::string error;
    const std::optional<SearchArguments> args = ParseSearchArguments(argc, argv, error);
    if (!args)
        return Usage("hint", error);
    if (args->help) {
        std::cout << "usage: annelid-cli hint LEVEL [--after MOVES] [--max-states N]\n"
                  << "Prints the next move toward the nearest win, or how many undos leave a dead end.\n";
        return kSolvable;
    }
    host::ComponentRegistry registry;
    RegisterLevelComponents(registry);
    const std::optional<LevelFile> file = LoadChecked(args->level, registry);
    if (!file)
        return kBadInput;

    Hint hint;
    try {
        hint = NextMoveHint(file->level, registry, args->after, args->maxStates);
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
            std::cout << "limit reached (explored " << hint.states << " states)\n";
            return kLimitReached;
    }
    return kBadInput;
}

}  // namespace annelid::cli
