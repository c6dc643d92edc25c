#include "persistence/record_file/data_folder.h"

#include <memory>

#include "host/platform/data_dir.h"
#include "persistence/record_file/notices.h"

namespace annelid {

namespace {

struct Current {
    std::unique_ptr<host::Files> folder;
    std::shared_ptr<const host::FolderLock> lock;
};

Current& State() {
    static Current current;
    return current;
}

std::shared_ptr<const host::FolderLock> TakeLock(const host::Files& folder) {
    if (folder.Root().empty() || !folder.RootError().empty())
        return nullptr;
    auto lock = std::make_shared<const host::FolderLock>(folder.Root(), DataFolder::kLockName);
    if (lock->HeldByAnother()) {
        Notices::Report(lock->Problem() + "; this one plays without saving");
    } else if (!lock->Held()) {
        // Saving goes on as it would without the lock; only what is left of
        // interrupted saves stays, as it might be another copy's.
        Notices::Log(lock->Problem() + "; saves go ahead without it");
    }
    return lock;
}

}  // namespace

void DataFolder::Use(std::filesystem::path root) {
    Current& current = State();
    if (current.folder && current.lock && current.folder->Root() == root) {
        current.folder = std::make_unique<host::Files>(std::move(root));
        return;
    }
    // The hold on the old folder goes before the new one is taken, so that
    // coming back to a folder does not find it held by this very process.
    current.lock.reset();
    current.folder = std::make_unique<host::Files>(std::move(root));
    if (!current.folder->Root().empty() && !current.folder->RootError().empty())
        Notices::Report(current.folder->RootError() + "; progress will not be kept");
    current.lock = TakeLock(*current.folder);
}

const host::Files& DataFolder::Files() {
    if (!State().folder) {
        std::string problem;
        std::string root = host::DefaultDataDir(&problem);
        if (root.empty()) {
            // Without a folder of its own the game still runs: the empty root
            // makes every save fail and say so, and the record stays in memory.
            Notices::Report(problem + "; progress will not be kept");
        }
        Use(root);
    }
    return *State().folder;
}

std::shared_ptr<const host::FolderLock> DataFolder::Lock() {
    Files();
    return State().lock;
}

bool DataFolder::InUseElsewhere() {
    return State().lock && State().lock->HeldByAnother();
}

}  // namespace annelid
