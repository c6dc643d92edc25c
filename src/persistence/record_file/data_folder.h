#pragma once

#include <filesystem>
#include <memory>

#include "host/platform/files.h"
#include "host/platform/folder_lock.h"

namespace annelid {

// The folder the save, the achievements and the preferences live in: the
// platform's per-user data folder, unless the start of the game (--data-dir)
// or a test points elsewhere.
class DataFolder {
public:
    static constexpr const char* kLockName = "annelid.lock";

    // Takes the folder's lock as well. When another copy of the game holds it,
    // this copy reads the records but never writes them, and says so once:
    // writing would put back whatever progress the other copy made meanwhile.
    // Pointing again at the folder in use keeps the lock already taken.
    static void Use(std::filesystem::path root);
    // Chosen at the first call when Use was not called.
    static const host::Files& Files();
    // The hold on Files(); the record files keep it for as long as they live.
    static std::shared_ptr<const host::FolderLock> Lock();
    // Another copy of the game holds the folder in use; false before one is chosen.
    static bool InUseElsewhere();
};

}  // namespace annelid
