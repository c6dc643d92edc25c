#include "check_command.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "level/register_level_components.h"
#include "solve_command.h"
#include "solver/level_check.h"

namespace annelid::cli {

namespace {

constexpr int64_t kDefaultMaxStates = 8000000;

int Usage(const std::string& problem) {
    std::cerr << "annelid-cli check: " << problem << "\n"
              << "usage: annelid-cli check [PATH...] [--max-states N] [--threads N]\n";
    return 2;
}

}  // namespace

int RunCheck(int argc, const char* const* argv) {
    std::vector<std::filesystem::path> paths;
    int64_t maxStates = kDefaultMaxStates;
    int32_t threads = 1;
    for (int k = 0; k < argc; ++k) {
        const std::string_view arg = argv[k];
        if (arg == "--help" || arg == "-h") {
            std::cout
                << "usage: annelid-cli check [PATH...] [--max-states N] [--threads N]\n"
                << "Loads every level file (default content/levels), replays its stored solution and "
                   "solves it,\nsearching up to N positions (default 8000000) on N threads (default 1).\n";
            return 0;
        }
        if (arg == "--max-states") {
            if (k + 1 >= argc)
                return Usage("--max-states needs a value");
            const std::string value = argv[++k];
            const std::optional<int64_t> count = ParseCount(value);
            if (!count)
                return Usage("--max-states: '" + value + "' is not a positive whole number");
            maxStates = *count;
        } else if (arg == "--threads") {
            if (k + 1 >= argc)
                return Usage("--threads needs a value");
            const std::string value = argv[++k];
            const std::optional<int64_t> count = ParseCount(value);
            if (!count || *count > 256)
                return Usage("--threads: '" + value + "' is not a whole number from 1 to 256");
            threads = static_cast<int32_t>(*count);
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
        const LevelCheck check = CheckLevel(file, registry, maxStates, threads);
        for (const std::string& line : check.lines)
            std::cout << (check.passed ? "" : "FAIL ") << line << "\n";
        if (!check.passed)
            ++failed;
    }
    std::cout << "checked " << files.size() << " levels: " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}

}  // namespace annelid::cli
