#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "headless/board_text.h"
#include "headless/headless_level.h"
#include "input/move_script.h"
#include "level/register_level_components.h"
#include "levelfile/level_file.h"

// What the level loader's fuzz target does with one input, in a header so the corpus
// replay test runs exactly the same code in the normal build.
namespace annelid::fuzzing {

// The name every input is loaded under; a refusal must name it.
inline constexpr std::string_view kInputName = "fuzz-input.json";

enum class LevelInputOutcome { Refused, Played };

namespace detail {

// Enough turns to reach the movement, power and undo code; few enough that an input stays cheap.
inline constexpr std::size_t kMaxMoves = 8;
// A turn of a shipped level takes well under a second of game time; longer is a stuck turn.
inline constexpr double kTurnLimitSeconds = 2.0;
// Tried when a level carries no solution: every kind of input once.
inline constexpr std::string_view kProbeMoves = "RULDZNXP";

// A broken promise of the loader is a finding like a crash, so it must stop the run.
inline void Require(bool condition) {
    if (!condition)
        std::abort();
}

inline const host::ComponentRegistry& Registry() {
    static const host::ComponentRegistry registry = [] {
        host::ComponentRegistry r;
        RegisterLevelComponents(r);
        return r;
    }();
    return registry;
}

inline std::vector<MoveInput> MovesToTry(const LevelFile& file) {
    std::string error;
    std::optional<std::vector<MoveInput>> moves = ParseMoves(file.solution.value_or(""), error);
    // The loader refuses a file whose solution does not parse.
    Require(moves.has_value());
    if (moves->empty())
        moves = ParseMoves(kProbeMoves, error);
    Require(moves.has_value());
    if (moves->size() > kMaxMoves)
        moves->resize(kMaxMoves);
    return *moves;
}

}  // namespace detail

// Parses `bytes` as a level file. A refused file must say why, in errors that name it;
// a file that loads is started headless and given a few moves (its own solution, if
// it has one) on the simulated clock. Returns for every input; anything else is a finding.
inline LevelInputOutcome LoadAndPlayLevel(std::span<const std::uint8_t> bytes) {
    using detail::Require;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const LevelLoad load = ParseLevelFile(text, std::string(kInputName), detail::Registry());
    if (!load.file) {
        Require(!load.errors.Empty());
        for (const LevelError& error : load.errors.All())
            Require(!error.message.empty() && error.file == kInputName);
        return LevelInputOutcome::Refused;
    }
    Require(load.errors.Empty());

    HeadlessLevel run(load.file->level, detail::Registry());
    run.RunUntilTurnOver(detail::kTurnLimitSeconds);
    for (MoveInput input : detail::MovesToTry(*load.file)) {
        if (!run.manager().levelLoaded)
            break;
        run.PlayInput(input, detail::kTurnLimitSeconds);
    }
    Require(!BoardText(run.root()).empty());
    return LevelInputOutcome::Played;
}

}  // namespace annelid::fuzzing
