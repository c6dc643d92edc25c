#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace annelid::cli {

// `annelid-cli solve LEVEL [--after MOVES] [--max-states N] [--max-seconds S]
// [--threads N]`: the shortest solution, or proof that there is none within
// the limits. Exit 0 solvable, 1 unsolvable, 3 a limit reached, 2 bad input.
int RunSolve(int argc, const char* const* argv);

// `annelid-cli hint LEVEL [--after MOVES] [--max-states N] [--max-seconds S]`:
// the next move of a shortest solution, or how many undos lead out of a dead
// end. Exit 0 a move (or already won), 1 dead end, 3 a limit reached, 2 bad input.
int RunHint(int argc, const char* const* argv);

// A whole positive number (a state limit); nothing for anything else.
std::optional<int64_t> ParseCount(const std::string& text);

}  // namespace annelid::cli
