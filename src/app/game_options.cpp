#include "app/game_options.h"

#include <cstdio>
#include <string_view>

namespace annelid {

namespace {

bool ParseCount(std::string_view text, int& count) {
    int n = 0;
    char tail = 0;
    if (std::sscanf(std::string(text).c_str(), "%d%c", &n, &tail) != 1 || n < 0 || n > 100000)
        return false;
    count = n;
    return true;
}

bool ParseSize(std::string_view text, int& width, int& height) {
    int w = 0, h = 0;
    char tail = 0;
    if (std::sscanf(std::string(text).c_str(), "%dx%d%c", &w, &h, &tail) != 2)
        return false;
    if (w < 16 || h < 16 || w > 8192 || h > 8192)
        return false;
    width = w;
    height = h;
    return true;
}

bool ParseCell(std::string_view text, std::pair<int, int>& cell) {
    int x = 0, y = 0;
    char tail = 0;
    if (std::sscanf(std::string(text).c_str(), "%d,%d%c", &x, &y, &tail) != 2)
        return false;
    cell = {x, y};
    return true;
}

}  // namespace

void PrintGameHelp() {
    std::puts(
        "Usage: annelid [--level FILE] [--data-dir DIR] [--content DIR]\n"
        "       annelid --level FILE --offscreen --screenshot OUT.png [--moves STRING] [--frames N]\n"
        "                      [--size WxH] [--quality LEVEL] [--where X,Y]...\n"
        "\n"
        "Annelid: steer alien worms across small grid levels and bring every head onto its goal.\n"
        "\n"
        "Options:\n"
        "  --level FILE       play this level file (default: the levels of the world in order)\n"
        "  --data-dir DIR     the folder for the save, achievements and preferences, none of\n"
        "                     which the game writes yet (default: the per-user data folder)\n"
        "  --content DIR      read levels, meshes and styles from DIR\n"
        "  --offscreen        render without a window; needs --screenshot\n"
        "  --moves STRING     with --offscreen: play these moves first (letters as in annelid-cli play)\n"
        "  --screenshot FILE  with --offscreen: write the settled picture as PNG\n"
        "  --frames N         with --offscreen: take the picture N frames after the moves\n"
        "                     instead of once it settles (0 to 100000)\n"
        "  --size WxH         picture size (default 1280x720)\n"
        "  --quality LEVEL    full, reduced, low or lowest: keep the picture at this quality\n"
        "                     (default: full offscreen; in a window the game picks one for the\n"
        "                     machine and lowers it when frames run long)\n"
        "  --where X,Y        with --offscreen: also print where cell X,Y is drawn in the picture\n"
        "  --help             show this text\n"
        "  --version          print the version\n"
        "\n"
        "Without a display, play a level headless with:\n"
        "  annelid-cli play content/levels/zone0/01-corridor.json --moves LLLL");
}

ParseOutcome ParseGameOptions(int argc, char** argv, GameOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs " + what;
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h")
            return ParseOutcome::Help;
        if (arg == "--version")
            return ParseOutcome::Version;
        if (arg == "--offscreen") {
            options.offscreen = true;
        } else if (arg == "--level") {
            const char* v = value("a level file");
            if (!v)
                return ParseOutcome::Bad;
            options.level = v;
        } else if (arg == "--data-dir") {
            const char* v = value("a folder");
            if (!v)
                return ParseOutcome::Bad;
            options.dataDir = v;
        } else if (arg == "--content") {
            const char* v = value("a folder");
            if (!v)
                return ParseOutcome::Bad;
            options.contentDir = v;
        } else if (arg == "--moves") {
            const char* v = value("a move string");
            if (!v)
                return ParseOutcome::Bad;
            options.moves = v;
        } else if (arg == "--screenshot") {
            const char* v = value("a PNG file name");
            if (!v)
                return ParseOutcome::Bad;
            options.screenshot = v;
        } else if (arg == "--frames") {
            const char* v = value("a number of frames");
            if (!v)
                return ParseOutcome::Bad;
            int count = 0;
            if (!ParseCount(v, count)) {
                error = "--frames: '" + std::string(v) + "' is not a number of frames (0 to 100000)";
                return ParseOutcome::Bad;
            }
            options.frames = count;
        } else if (arg == "--where") {
            const char* v = value("a cell like 3,2");
            if (!v)
                return ParseOutcome::Bad;
            std::pair<int, int> cell;
            if (!ParseCell(v, cell)) {
                error = "--where: '" + std::string(v) + "' is not a cell like 3,2";
                return ParseOutcome::Bad;
            }
            options.where.push_back(cell);
        } else if (arg == "--size") {
            const char* v = value("a size like 1280x720");
            if (!v)
                return ParseOutcome::Bad;
            if (!ParseSize(v, options.width, options.height)) {
                error = "--size: '" + std::string(v) + "' is not a size like 1280x720 (16 to 8192 each way)";
                return ParseOutcome::Bad;
            }
        } else if (arg == "--quality") {
            const char* v = value("full, reduced, low or lowest");
            if (!v)
                return ParseOutcome::Bad;
            options.quality = host::QualityFromName(v);
            if (!options.quality) {
                error = "--quality: '" + std::string(v) + "' is not full, reduced, low or lowest";
                return ParseOutcome::Bad;
            }
        } else {
            error = "unknown option '" + std::string(arg) + "' (try --help)";
            return ParseOutcome::Bad;
        }
    }
    if (options.offscreen && options.screenshot.empty()) {
        error = "--offscreen needs --screenshot FILE.png";
        return ParseOutcome::Bad;
    }
    if (!options.offscreen &&
        (!options.moves.empty() || !options.screenshot.empty() || options.frames || !options.where.empty())) {
        error = "--moves, --frames, --where and --screenshot go with --offscreen";
        return ParseOutcome::Bad;
    }
    if (options.offscreen && options.level.empty()) {
        error = "--offscreen needs --level FILE";
        return ParseOutcome::Bad;
    }
    return ParseOutcome::Run;
}

}  // namespace annelid
