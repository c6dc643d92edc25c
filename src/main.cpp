#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "annelid_version.h"
#include "app/game_options.h"
#include "app/level_app.h"
#include "host/platform/display_probe.h"
#include "persistence/game_files.h"

int main(int argc, char** argv) {
    annelid::GameOptions options;
    options.contentDir = ANNELID_DEFAULT_CONTENT_DIR;
    std::string error;
    switch (annelid::ParseGameOptions(argc, argv, options, error)) {
        case annelid::ParseOutcome::Help:
            annelid::PrintGameHelp();
            return 0;
        case annelid::ParseOutcome::Version:
            std::printf("annelid %s\n", annelid::kVersion);
            return 0;
        case annelid::ParseOutcome::Bad:
            std::fprintf(stderr, "annelid: %s\n", error.c_str());
            return 2;
        case annelid::ParseOutcome::Run:
            break;
    }
    // An offscreen run of the game writes only where it is told: without
    // --data-dir it keeps its records in a folder of its own, gone at exit.
    std::filesystem::path scratch;
    if (options.offscreen && options.dataDir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "annelid-offscreen-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            scratch = pattern;
        options.dataDir = scratch;
    }
    if (!options.dataDir.empty())
        annelid::UseGameFolder(options.dataDir);

    if (!options.offscreen) {
        host::DisplayProbe probe = host::ProbeDisplay();
        if (!probe.available) {
            std::fprintf(stderr,
                         "annelid: no display to open a window on (%s).\n"
                         "Run it on a desktop session, render a level offscreen with\n"
                         "  annelid --offscreen --screenshot out.png --data-dir DIR\n"
                         "or play headless with\n"
                         "  annelid-cli play content/levels/zone0/01-corridor.json --moves LLLL\n",
                         probe.reason.c_str());
            return 1;
        }
    }
    const int exitCode = annelid::RunLevelApp(options);
    if (!scratch.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
    }
    return exitCode;
}
