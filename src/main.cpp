/*
 * Starts the game: parses the command line, applies the data folder, confirms that a display
 * exists when a window is wanted, then hands over to RunLevelApp, whose result becomes the exit
 * code.
 */
#include <cstdio>

#include "annelid_version.h"
#include "app/game_options.h"
#include "app/level_app.h"
#include "host/platform/display_probe.h"
#include "persistence/game_files.h"

int main(int argc, char** argv) {
    annelid::GameOptions options;
    // Set before parsing, so the built-in folder stands unless the parser replaces it.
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
            // Bad options exit with 2, a missing display with 1, so scripts can tell them apart.
            return 2;
        case annelid::ParseOutcome::Run:
            break;
    }
    // Has to happen before the app starts; an empty value keeps the usual folder.
    if (!options.dataDir.empty())
        annelid::UseGameFolder(options.dataDir);

    if (!options.offscreen) {
        host::DisplayProbe probe = host::ProbeDisplay();
        if (!probe.available) {
            std::fprintf(stderr,
                         "annelid: no display to open a window on (%s).\n"
                         "Run it on a desktop session, render a level offscreen with\n"
                         "  annelid --level FILE --offscreen --screenshot out.png\n"
                         "or play headless with\n"
                         "  annelid-cli play content/levels/zone0/01-corridor.json --moves LLLL\n",
                         probe.reason.c_str());
            return 1;
        }
    }
    return annelid::RunLevelApp(options);
}
