#include <cstdio>
#include <string_view>

#include "annelid_version.h"
#include "check_command.h"
#include "play_command.h"
#include "solve_command.h"
#include "stats_command.h"

namespace {

void PrintHelp() {
    std::puts(
        "Usage: annelid-cli <command> [options]\n"
        "\n"
        "Commands:\n"
        "  play LEVEL --moves STRING [--trace]   play a level headless and print the final board\n"
        "  check [PATH...] [--max-states N]      validate level files, replay and solve them\n"
        "  solve LEVEL [--after MOVES] [--max-states N] [--max-seconds S] [--threads N]\n"
        "                                         print the shortest solution; --threads N\n"
        "                                         searches on N threads (default 1, 0 = all cores);\n"
        "                                         --max-seconds S gives up after S s (default 60)\n"
        "  hint LEVEL [--after MOVES] [--max-states N] [--max-seconds S]\n"
        "                                         print the next move, or warn of a dead end;\n"
        "                                         gives up after S s (default 10)\n"
        "  stats [PATH...] [--max-states N] [--max-reachable N]\n"
        "                                         per level: shortest solution, positions searched,\n"
        "                                         reachable positions and dead ends among them\n"
        "\n"
        "Options:\n"
        "  --help       show this text\n"
        "  --version    print the version");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        PrintHelp();
        return 2;
    }
    std::string_view command = argv[1];
    if (command == "--help" || command == "-h" || command == "help") {
        PrintHelp();
        return 0;
    }
    if (command == "play")
        return annelid::cli::RunPlay(argc - 2, argv + 2);
    if (command == "solve")
        return annelid::cli::RunSolve(argc - 2, argv + 2);
    if (command == "check")
        return annelid::cli::RunCheck(argc - 2, argv + 2);
    if (command == "stats")
        return annelid::cli::RunStats(argc - 2, argv + 2);
    if (command == "hint")
        return annelid::cli::RunHint(argc - 2, argv + 2);
    if (command == "--version") {
        std::printf("annelid-cli %s\n", annelid::kVersion);
        return 0;
    }
    std::fprintf(stderr, "annelid-cli: unknown command '%s' (try --help)\n", argv[1]);
    return 2;
}
