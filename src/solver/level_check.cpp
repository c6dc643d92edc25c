#include "solver/level_check.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <sstream>

#include "headless/headless_player.h"
#include "headless/playable_level.h"
#include "host/core/file_reader.h"
#include "levelfile/level_file.h"

namespace annelid {

namespace {

// Must match the wording the headless player prints; if the two differ, a winning solution is
// reported as one that does not win.
constexpr std::string_view kWonPrefix = "result: won in ";

// The moves the headless player reports the solution won in, read from its last line.
std::optional<int32_t> WonIn(const std::string& playOutput) {
    // Searches from the end, so an earlier line with the same words is not taken for the result.
    const size_t at = playOutput.rfind(kWonPrefix);
    if (at == std::string::npos)
        return std::nullopt;
    try {
        // Parsing stops at the first character that is not a digit, so "12 moves" gives 12.
        return static_cast<int32_t>(std::stoi(playOutput.substr(at + kWonPrefix.size())));
    } catch (const std::exception&) {
        // No number, or one too large for an int, counts as no win.
        return std::nullopt;
    }
}

}  // namespace

std::vector<std::filesystem::path> LevelFilesUnder(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_directory(path, error))
        return {path};
    host::LoadErrors unlisted;
    return host::ListJsonFiles(path, host::Listing::WithSubfolders, unlisted)
        .value_or(std::vector<std::filesystem::path>{});
}

std::optional<std::vector<std::filesystem::path>> LevelFilesNamed(std::vector<std::filesystem::path> paths,
                                                                  std::string& error) {
    if (paths.empty())
        paths.emplace_back("content/levels");
    std::vector<std::filesystem::path> files;
    for (const std::filesystem::path& path : paths) {
        std::error_code missing;
        if (!std::filesystem::exists(path, missing)) {
            error = "'" + path.string() + "' does not exist";
            return std::nullopt;
        }
        for (std::filesystem::path& file : LevelFilesUnder(path))
            files.push_back(std::move(file));
    }
    if (files.empty()) {
        error = "no level files found";
        return std::nullopt;
    }
    return files;
}

LevelCheck CheckLevel(const std::filesystem::path& file, const host::ComponentRegistry& registry,
                      int64_t maxStates, int32_t threads) {
    LevelCheck check;
    check.file = file;
    const std::string name = file.string();
    LevelLoad load = LoadPlayableLevel(file, registry);
    if (!load.file) {
        for (const LevelError& error : load.errors.All())
            check.lines.push_back(error.ToString());
        if (check.lines.empty())
            check.lines.push_back(name + ": does not load");
        return check;
    }

    bool ok = true;
    const std::optional<std::string>& stored = load.file->solution;
    if (!stored) {
        check.lines.push_back(name + ": no stored solution");
        ok = false;
    } else {
        PlayRequest request;
        request.level = file;
        request.moves = *stored;
        std::ostringstream out;
        std::ostringstream err;
        if (PlayLevel(request, out, err) != 0) {
            check.lines.push_back(name + ": stored solution cannot be played: " + err.str());
            ok = false;
        } else {
            check.storedMoves = WonIn(out.str());
            if (!check.storedMoves) {
                check.lines.push_back(name + ": stored solution '" + *stored + "' does not win");
                ok = false;
            }
        }
    }

    SolveOptions options;
    options.maxStates = maxStates;
    options.threads = threads;
    try {
        check.search = Solve(load.file->level, registry, options);
    } catch (const std::exception& e) {
        check.lines.push_back(name + ": the search failed: " + e.what());
        return check;
    }
    const SolveResult& search = *check.search;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", search.seconds);
    const std::string explored = std::to_string(search.states) + " states";
    const std::string measured = explored + ", " + seconds + " s";
    switch (search.status) {
        case SolveStatus::Solved:
            if (check.storedMoves && *check.storedMoves > static_cast<int32_t>(search.moves.size())) {
                check.lines.push_back(name + ": stored solution takes " + std::to_string(*check.storedMoves) +
                                      " moves; shortest is " + std::to_string(search.moves.size()) + ": " +
                                      search.moveString);
                ok = false;
            } else {
                check.lines.push_back(name + (ok ? ": ok, shortest " : ": shortest ") +
                                      std::to_string(search.moves.size()) + " moves: " + search.moveString +
                                      " (" + measured + ")");
            }
            break;
        case SolveStatus::Unsolvable:
            check.lines.push_back(name + ": unsolvable (explored " + explored + ")");
            ok = false;
            break;
        case SolveStatus::LimitReached:
            check.lines.push_back(name + (ok ? ": ok, " : ": ") +
                                  "shortest unknown: limit reached (explored " + explored + ")");
            break;
        case SolveStatus::AlreadyWon:
            check.lines.push_back(name + ": won before any move");
            ok = false;
            break;
    }
    check.passed = ok;
    return check;
}

}  // namespace annelid
