#include "persistence/record_file/data_folder.h"

#include <memory>

#include "host/platform/data_dir.h"
#include "persistence/record_file/notices.h"

namespace annelid {

namespace {

std::unique_ptr<host::Files>& Current() {
    static std::unique_ptr<host::Files> folder;
    return folder;
}

}  // namespace

void DataFolder::Use(std::filesystem::path root) {
    Current() = std::make_unique<host::Files>(std::move(root));
    if (!Current()->Root().empty() && !Current()->RootError().empty())
        Notices::Report(Current()->RootError() + "; progress will not be kept");
}

const host::Files& DataFolder::Files() {
    if (!Current()) {
        std::string problem;
        std::string root = host::DefaultDataDir(&problem);
        if (root.empty()) {
            // Without a folder of its own the game still runs: the empty root
            // makes every save fail and say so, and the record stays in memory.
            Notices::Report(problem + "; progress will not be kept");
        }
        Use(root);
    }
    return *Current();
}

}  // namespace annelid
