#pragma once

namespace annelid::cli {

// `annelid-cli check [PATH...] [--max-states N]` (default content/levels): every
// level file loads with every check, its stored solution wins, and it is no
// longer than the shortest the solver finds. Exit 0 only when all pass.
int RunCheck(int argc, const char* const* argv);

}  // namespace annelid::cli
