#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/render/render_quality.h"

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
    // With --offscreen: real key presses (SDL key codes) one frame apart after the moves.
    std::vector<int> press;
    int width = 1280;
    int height = 720;
    // Pins the picture's quality. Unset: offscreen pictures are at full quality,
    // and a window picks its own and lowers it when frames run long.
    std::optional<host::RenderQualityLevel> quality;
    // Never set from the command line: stands in for the driver's GL_RENDERER
    // string when the game chooses its quality, so a test can pose as a machine
    // without a GPU (or with one).
    std::optional<std::string> rendererName;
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
