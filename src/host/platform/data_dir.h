#pragma once

#include <string>

namespace host {

// The per-user folder the game keeps its files in (made if missing), from the
// platform's convention for application data. Empty, with `error` set, when
// the platform gives none.
std::string DefaultDataDir(std::string* error = nullptr);

}  // namespace host
