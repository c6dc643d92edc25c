#include "app/game_options.h"

#include <cstdio>
#include <string_view>

namespace annelid {

namespace {

// Accepts a whole number from 0 to 100000 and leaves count untouched on failure. The view is
// copied into a string because sscanf needs a terminating zero.
bool ParseCount(std::string_view text, int& count) {
    int n = 0;
    // Catches trailing text: "12" fills one field and passes, "12x" fills two and is refused.
    char tail = 0;
    if (std::sscanf(std::string(text).c_str(), "%d%c", &n, &tail) != 1 || n < 0 || n > 100000)
        return false;
    count = n;
    return true;
}

bool ParseSize(std::string_view text, int& width, int& height) {
    int w = 0, h = 0;
    char tail = 0;
    // Exactly two fields must match: "1280x720" gives 2, "1280" gives 1 and "1280x720p" gives 3.
    // The x has to be lower case.
    if (std::sscanf(std::string(text).c_str(), "%dx%d%c", &w, &h, &tail) != 2)
        return false;
    // Checked before either output is written, so a refused size leaves the earlier width and
    // height in place.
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
        "       annelid --offscreen --screenshot OUT.png [--select SLOT_ID] [--moves STRING]\n"
        "               [--frames N] [--size WxH] [--data-dir DIR]\n"
        "       annelid --level FILE --offscreen --screenshot OUT.png [--moves STRING] [--frames N]\n"
        "               [--size WxH] [--where X,Y]...\n"
        "\n"
        "Annelid: steer alien worms across small grid levels and bring every head onto its goal.\n"
        "The game starts on the planet (after the intro on a first start): turn it with the arrow\n"
        "keys or by dragging, zoom with the wheel, and press Space or Return (or click) on an open\n"
        "slot to play its level. A level left unfinished is resumed at the next start.\n"
        "\n"
        "Options:\n"
        "  --level FILE       play this level file alone: no planet, no intro, nothing saved\n"
        "  --data-dir DIR     the folder for the save, achievements and preferences\n"
        "                     (default: the per-user data folder)\n"
        "  --content DIR      read levels, meshes, styles and scenes from DIR\n"
        "  --offscreen        render without a window; needs --screenshot. Without --level it\n"
        "                     starts the game, skipping cut-scenes, and saves only into --data-dir\n"
        "  --select SLOT_ID   with --offscreen on the planet: enter this slot's level\n"
        "  --moves STRING     with --offscreen: play these moves (letters as in annelid-cli play)\n"
        "  --screenshot FILE  with --offscreen: write the picture as PNG once the game rests\n"
        "  --frames N         with --offscreen: take the picture N frames after the moves\n"
        "                     instead of once it rests (0 to 100000)\n"
        "  --size WxH         picture size (default 1280x720)\n"
        "  --where X,Y        with --offscreen --level: also print where cell X,Y is drawn\n"
        "  --help             show this text\n"
        "  --version          print the version\n"
        "\n"
        "Output: 'scene: NAME' when a cut-scene starts, 'level NAME: N moves, won|left' when a\n"
        "level ends.\n"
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
        } else if (arg == "--select") {
            const char* v = value("a slot ID");
            if (!v)
                return ParseOutcome::Bad;
            int id = 0;
            char tail = 0;
            if (std::sscanf(v, "%d%c", &id, &tail) != 1) {
                error = "--select: '" + std::string(v) + "' is not a slot ID";
                return ParseOutcome::Bad;
            }
            options.select = id;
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
    if (!options.offscreen && options.select) {
        error = "--select goes with --offscreen";
        return ParseOutcome::Bad;
    }
    if (!options.level.empty() && options.select) {
        error = "--select chooses a slot of the planet; it does not go with --level";
        return ParseOutcome::Bad;
    }
    if (options.level.empty() && !options.where.empty()) {
        error = "--where goes with --level";
        return ParseOutcome::Bad;
    }
    if (options.level.empty() && !options.moves.empty() && !options.select) {
        error = "--moves on the planet needs --select SLOT_ID";
        return ParseOutcome::Bad;
    }
    return ParseOutcome::Run;
}

}  // namespace annelid
