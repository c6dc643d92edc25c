#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace annelid {

class LevelScene;

// What the command line of the game asks for.
struct GameOptions {
    std::filesystem::path level;       // play this level file; empty plays the world's levels in order
    std::filesystem::path dataDir;     // empty: the platform's per-user data folder
    std::filesystem::path contentDir;  // where levels, meshes and styles are read from
    bool offscreen = false;            // render without a window (needs --screenshot)
    std::string moves;                 // played as real turns before the screenshot
    std::filesystem::path screenshot;  // written after the moves once the picture settles
    std::optional<int> frames;         // instead of settling: this many frames after the moves
    // With --offscreen on the world map: enter this slot's level as a click on it would.
    std::optional<int> select;
    int width = 1280;
    int height = 720;
    // With the picture: where these cells' centres are drawn in it, one line each.
    std::vector<std::pair<int, int>> where;
    // Never set from the command line: a program that runs the game inside
    // itself (a test holding a virtual gamepad) sees each level after every
    // frame played in the window, and can feed the devices for the next one.
    std::function<void(LevelScene&)> afterFrame;
};

enum class ParseOutcome { Run, Help, Version, Bad };

// Fills `options` from the arguments; on Bad, `error` says what was wrong.
ParseOutcome ParseGameOptions(int argc, char** argv, GameOptions& options, std::string& error);
void PrintGameHelp();

}  // namespace annelid
