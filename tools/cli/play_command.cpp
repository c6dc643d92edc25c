#include "play_command.h"

#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "headless/headless_player.h"

namespace annelid::cli {

namespace {

int Usage(const std::string& problem) {
    std::cerr << "annelid-cli play: " << problem << "\n"
              << "usage: annelid-cli play LEVEL --moves STRING [--trace]\n";
    return 2;
}

}  // namespace

int RunPlay(int argc, const char* const* argv) {
    PlayRequest request;
    std::optional<std::string> level;
    // Kept apart from the string itself, because an empty move string is a valid request.
    bool haveMoves = false;
    for (int k = 0; k < argc; ++k) {
        const std::string_view arg = argv[k];
        if (arg == "--moves") {
            if (k + 1 >= argc)
                return Usage("--moves needs a move string");
            // The next argument is taken as it stands, even if it starts with a dash. A repeated
            // option replaces the earlier moves.
            request.moves = argv[++k];
            haveMoves = true;
        } else if (arg.starts_with("--moves=")) {
            // The prefix "--moves=" is 8 characters long, so "--moves=UDL" leaves "UDL".
            request.moves = std::string(arg.substr(8));
            haveMoves = true;
        } else if (arg == "--trace") {
            request.trace = true;
        } else if (arg == "--help" || arg == "-h") {
            std::cout << "usage: annelid-cli play LEVEL --moves STRING [--trace]\n"
                      << "Moves: U D L R (U is +y), Z undo, X restart, N next worm, P previous worm; spaces "
                         "ignored.\n";
            return 0;
        } else if (arg.starts_with("-")) {
            return Usage("unknown option '" + std::string(arg) + "'");
        } else if (level) {
            return Usage("one level at a time ('" + *level + "' and '" + std::string(arg) + "')");
        } else {
            level = std::string(arg);
        }
    }
    if (!level)
        return Usage("which level?");
    if (!haveMoves)
        return Usage("--moves is required (an empty string plays no move)");
    request.level = *level;
    return PlayLevel(request, std::cout, std::cerr);
}

}  // namespace annelid::cli
