#include "stats_command.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "headless/playable_level.h"
#include "level/register_level_components.h"
#include "solve_command.h"
#include "solver/level_check.h"
#include "solver/reachable.h"
#include "solver/solver.h"

namespace annelid::cli {

namespace {

// As the checker's: a level the check proves, stats can measure.
constexpr int64_t kDefaultMaxStates = 8000000;
constexpr int64_t kDefaultMaxReachable = 2000000;

constexpr std::string_view kUsage = "[PATH...] [--max-states N] [--max-reachable N]";

int Usage(const std::string& problem) {
    std::cerr << "annelid-cli stats: " << problem << "\n"
              << "usage: annelid-cli stats " << kUsage << "\n";
    return 2;
}

std::string ShortestText(const SolveResult& search, int64_t maxStates) {
    switch (search.status) {
        case SolveStatus::Solved:
            return std::to_string(search.moves.size());
        case SolveStatus::AlreadyWon:
            return "0";
        case SolveStatus::Unsolvable:
            return "none";
        case SolveStatus::LimitReached:
            return "over the limit of " + std::to_string(maxStates) + " positions";
    }
    return "?";
}

// One stable line: nothing in it depends on time or threads.
std::string StatsLine(const std::string& name, const SolveResult& search, const Reachable& reach,
                      int64_t maxStates, int64_t maxReachable) {
    std::string line = name + ": shortest " + ShortestText(search, maxStates) + ", searched " +
                       std::to_string(search.states) + ", ";
    if (reach.overLimit) {
        line += "reachable over " + std::to_string(maxReachable) + ", dead ends not counted";
    } else {
        line +=
            "reachable " + std::to_string(reach.positions) + ", dead ends " + std::to_string(reach.deadEnds);
    }
    return line;
}

}  // namespace

int RunStats(int argc, const char* const* argv) {
    std::vector<std::filesystem::path> paths;
    int64_t maxStates = kDefaultMaxStates;
    int64_t maxReachable = kDefaultMaxReachable;
    for (int k = 0; k < argc; ++k) {
        const std::string_view arg = argv[k];
        if (arg == "--help" || arg == "-h") {
            std::cout << "usage: annelid-cli stats " << kUsage << "\n"
                      << "Prints, per level: the shortest solution's moves, the positions the search\n"
                         "explored to find it, the positions reachable from the start, and how many of\n"
                         "those can no longer be won (dead ends). Past --max-reachable positions\n"
                         "(default 2000000) the dead ends are not counted.\n";
            return 0;
        }
        if (arg == "--max-states" || arg == "--max-reachable") {
            if (k + 1 >= argc)
                return Usage(std::string(arg) + " needs a value");
            const std::string value = argv[++k];
            const std::optional<int64_t> count = ParseCount(value);
            if (!count)
                return Usage(std::string(arg) + ": '" + value + "' is not a positive whole number");
            (arg == "--max-states" ? maxStates : maxReachable) = *count;
        } else if (arg.starts_with("-")) {
            return Usage("unknown option '" + std::string(arg) + "'");
        } else {
            paths.emplace_back(std::string(arg));
        }
    }
    std::string notFound;
    const std::optional<std::vector<std::filesystem::path>> named =
        LevelFilesNamed(std::move(paths), notFound);
    if (!named)
        return Usage(notFound);
    const std::vector<std::filesystem::path>& files = *named;

    host::ComponentRegistry registry;
    RegisterLevelComponents(registry);
    int failed = 0;
    for (const std::filesystem::path& file : files) {
        const std::string name = file.string();
        LevelLoad load = LoadPlayableLevel(file, registry);
        if (!load.file) {
            std::cout << "FAIL " << name << ": does not load\n";
            std::cerr << load.errors.ToString();
            ++failed;
            continue;
        }
        try {
            SolveOptions options;
            options.maxStates = maxStates;
            const SolveResult search = Solve(load.file->level, registry, options);
            const Reachable reach = ExploreReachable(load.file->level, registry, maxReachable);
            std::cout << StatsLine(name, search, reach, maxStates, maxReachable) << "\n";
        } catch (const std::exception& e) {
            std::cout << "FAIL " << name << ": " << e.what() << "\n";
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}

}  // namespace annelid::cli
