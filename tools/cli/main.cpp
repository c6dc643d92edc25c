#include <cstdio>
#include <string_view>

#include "annelid_version.h"
#include "play_command.h"

namespace {

void PrintHelp() {
    std::puts(
        "Usage: annelid-cli <command> [options]\n"
        "\n"
        "Commands:\n"
        "  play LEVEL --moves STRING [--trace]   play a level headless and print the final board\n"
        "  check LEVEL...                         validate level files\n"
        "  solve LEVEL                            search for a solution\n"
        "\n"
        "Options:\n"
        "  --help       show this text\n"
        "  --version    print the version\n"
        "  --data-dir   folder for saves (default: the platform's per-user data folder)");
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
    if (command == "--version") {
        std::printf("annelid-cli %s\n", annelid::kVersion);
        return 0;
    }
    std::fprintf(stderr, "annelid-cli: unknown command '%s' (try --help)\n", argv[1]);
    return 2;
}
