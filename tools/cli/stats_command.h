#pragma once

namespace annelid::cli {

// `annelid-cli stats [PATH...] [--max-states N] [--max-reachable N]`: one line
// per level with its shortest solution, the positions the search took to find
// it, and the positions reachable from the start that can no longer be won.
// Exit 0 when every level loaded, 1 when one did not, 2 bad input.
int RunStats(int argc, const char* const* argv);

}  // namespace annelid::cli
