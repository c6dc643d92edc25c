#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/core/registry.h"
#include "solver/solver.h"

namespace annelid {

// The verdict on one level file: it loads with every check, its stored
// solution wins, and no shorter solution exists within the search limit.
struct LevelCheck {
    std::filesystem::path file;
    bool passed = false;
    // What is wrong (or, when it passed, what was found), one line each, naming the file.
    std::vector<std::string> lines;
    // Moves the stored solution wins in; nothing when it is missing or does not win.
    std::optional<int32_t> storedMoves;
    std::optional<SolveResult> search;
};

// `threads` as for the search: the verdict and the counts are the same for any number.
LevelCheck CheckLevel(const std::filesystem::path& file, const host::ComponentRegistry& registry,
                      int64_t maxStates, int32_t threads = 1);

// Every level file under `path` in name order, or `path` itself when it is a file.
std::vector<std::filesystem::path> LevelFilesUnder(const std::filesystem::path& path);

// The level files a command line names (files or folders; the shipped levels' folder when it names none), or
// nothing with `error` saying why: a path that does not exist, or no level file at all.
std::optional<std::vector<std::filesystem::path>> LevelFilesNamed(std::vector<std::filesystem::path> paths,
                                                                  std::string& error);

}  // namespace annelid
