#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace annelid {

// What the command line of the game asks for.
struct GameOptions {
    std::filesystem::path level;       // play this level file; empty plays the world's levels in order
    std::filesystem::path dataDir;     // empty: the platform's per-user data folder
    std::filesystem::path contentDir;  // where levels, meshes and styles are read from
    bool offscreen = false;            // render without a window (needs --screenshot)
    std::string moves;                 // played as real turns before the screenshot
    std::filesystem::path screenshot;  // written after the moves once the picture settles
    std::optional<int> frames;         // instead of settling: this many frames after the moves
    int width = 1280;
    int height = 720;
};

enum class ParseOutcome { Run, Help, Version, Bad };

// Fills `options` from the arguments; on Bad, `error` says what was wrong.
ParseOutcome ParseGameOptions(int argc, char** argv, GameOptions& options, std::string& error);
void PrintGameHelp();

}  // namespace annelid
