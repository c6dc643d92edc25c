#pragma once

namespace annelid::cli {

// `annelid-cli play LEVEL --moves STRING [--trace]`; the arguments are those after "play".
int RunPlay(int argc, const char* const* argv);

}  // namespace annelid::cli
