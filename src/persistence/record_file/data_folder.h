#pragma once

#include <filesystem>

#include "host/platform/files.h"

namespace annelid {

// The folder the save, the achievements and the preferences live in: the
// platform's per-user data folder, unless the start of the game (--data-dir)
// or a test points elsewhere.
class DataFolder {
public:
    static void Use(std::filesystem::path root);
    // Chosen at the first call when Use was not called.
    static const host::Files& Files();
};

}  // namespace annelid
