#pragma once

#include <filesystem>
#include <ostream>
#include <string>

namespace annelid {

struct PlayRequest {
    std::filesystem::path level;
    std::string moves;
    // Print every batch of every turn with the commands' debugging text.
    bool trace = false;
};

// Plays a level file headless through the real level loop: each letter of the
// move string is one input given on an idle frame, held for one frame, and the
// turn it starts runs to its end before the next letter. Prints the final board
// and, as the last line, "result: won in N moves" or "result: not won".
// Returns 0 when play ran, 2 for a bad file or a bad move string.
int PlayLevel(const PlayRequest& request, std::ostream& out, std::ostream& err);

}  // namespace annelid
