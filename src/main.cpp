#include <cstdio>
#include <cstring>
#include <string_view>

#include "annelid_version.h"
#include "host/platform/display_probe.h"

namespace {

void PrintHelp() {
    std::puts(
        "Usage: annelid [--data-dir DIR] [--help] [--version]\n"
        "\n"
        "Annelid: steer alien worms across small grid levels and bring every head onto its goal.\n"
        "\n"
        "Options:\n"
        "  --data-dir DIR  keep the save, achievements and preferences in DIR\n"
        "                  (default: the platform's per-user data folder)\n"
        "  --help          show this text\n"
        "  --version       print the version\n"
        "\n"
        "Without a display, play a level headless with:\n"
        "  annelid-cli play content/levels/<level>.json --moves RRUL");
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return 0;
        }
        if (arg == "--version") {
            std::printf("annelid %s\n", annelid::kVersion);
            return 0;
        }
        if (arg == "--data-dir") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "annelid: --data-dir needs a folder\n");
                return 2;
            }
            ++i;
            continue;
        }
        std::fprintf(stderr, "annelid: unknown option '%s' (try --help)\n", argv[i]);
        return 2;
    }

    host::DisplayProbe probe = host::ProbeDisplay();
    if (!probe.available) {
        std::fprintf(stderr,
                     "annelid: no display to open a window on (%s).\n"
                     "Run it on a desktop session, or play headless with:\n"
                     "  annelid-cli play content/levels/<level>.json --moves RRUL\n",
                     probe.reason.c_str());
        return 1;
    }
    std::fprintf(stderr, "annelid: the windowed game is not built yet; use annelid-cli meanwhile\n");
    return 1;
}
