#pragma once

#include <filesystem>

namespace annelid {

// Points the save, the achievements and the stored preferences at `root`
// (made if missing): --data-dir at start, a temporary folder in tests. Without
// a call they live in the platform's per-user data folder.
void UseGameFolder(const std::filesystem::path& root);

}  // namespace annelid
