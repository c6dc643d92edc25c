#include "persistence/record_file/record_file.h"

#include <system_error>
#include <utility>

#include "host/nrbf/reader.h"
#include "persistence/record_file/notices.h"

namespace annelid {

RecordFile::RecordFile(host::Files folder, std::string name, std::shared_ptr<const host::FolderLock> lock)
    : folder_(std::move(folder)), name_(std::move(name)), lock_(std::move(lock)) {}

bool RecordFile::PresentOnDisk() const {
    // A folder or a dangling link under the name is in the way just as much.
    std::error_code failure;
    return std::filesystem::exists(std::filesystem::symlink_status(Path(), failure));
}

void RecordFile::RemoveUnfinishedWrites() const {
    // A write cut short by a crash leaves its temporary file (".<name>.tmp-...")
    // behind. It never replaced the record, and nothing can finish it now.
    const std::string prefix = "." + name_ + ".tmp-";
    std::error_code failure;
    // If the folder cannot be opened, the iterator starts out equal to the end and the loop does
    // nothing.
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Root(), failure)) {
        const std::string file = entry.path().filename().string();
        std::error_code ignored;
        // Searching backwards from position 0 can match only at the start. For "save.sv" the
        // prefix is ".save.sv.tmp-", so the temporaries of other records are left alone.
        if (file.rfind(prefix, 0) == 0 && entry.is_regular_file(ignored))
            std::filesystem::remove(entry.path(), ignored);
    }
}

bool RecordFile::MoveAside(const std::string& why) {
    std::string problem;
    if (std::optional<std::string> aside = folder_.MoveAside(name_, &problem)) {
        holdDamaged_ = false;
        Notices::Report(Path().string() + " could not be read (" + why + "); it was kept as " + *aside +
                        " and a new one was started");
        return true;
    }
    // This flag is what makes later saves fail until the file can be moved or is gone.
    holdDamaged_ = true;
    lastError_ = why + "; " + problem;
    Notices::Report(Path().string() + " could not be read (" + why +
                    ") nor moved aside; it is left as it is and will not be written over (" + problem + ")");
    return false;
}

RecordFile::LoadState RecordFile::Load(const Decoder& decode) {
    lastError_.clear();
    holdDamaged_ = false;
    if (folder_.Root().empty() || !folder_.RootError().empty()) {
        lastError_ = folder_.RootError().empty() ? "there is no data folder" : folder_.RootError();
        return LoadState::Missing;
    }
    // Without the lock a temporary file may be another copy's save in progress.
    if (!lock_ || lock_->Held())
        RemoveUnfinishedWrites();
    if (!PresentOnDisk())
        return LoadState::Missing;
    std::string problem;
    // The reader would refuse a longer stream anyway; refusing the file by its
    // size keeps a huge damaged one from being read into memory first.
    std::optional<std::string> bytes = folder_.ReadAll(name_, &problem, host::nrbf::Limits{}.maxStreamBytes);
    if (bytes) {
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
        problem = decode(std::span<const std::uint8_t>(data, bytes->size()));
        if (problem.empty())
            return LoadState::Loaded;
    }
    lastError_ = problem;
    if (Guest()) {
        holdDamaged_ = true;
        Notices::Report(Path().string() + " could not be read (" + problem +
                        "); it is left to the copy of the game that holds the folder");
        return LoadState::Stuck;
    }
    return MoveAside(problem) ? LoadState::MovedAside : LoadState::Stuck;
}

bool RecordFile::ClearTheWay(std::string& problem) {
    if (folder_.Root().empty() || !folder_.RootError().empty()) {
        problem = folder_.RootError().empty() ? "there is no data folder" : folder_.RootError();
        return false;
    }
    // The file may have gone from the disk since the load; then nothing needs keeping and the flag
    // is dropped.
    if (!holdDamaged_ || !PresentOnDisk()) {
        holdDamaged_ = false;
        return true;
    }
    const std::optional<std::string> aside = folder_.MoveAside(name_, &problem);
    if (!aside) {
        problem = "the unreadable " + name_ + " is still in the way: " + problem;
        return false;
    }
    holdDamaged_ = false;
    Notices::Report("the unreadable " + Path().string() + " was kept as " + *aside);
    return true;
}

bool RecordFile::Save(std::span<const std::uint8_t> bytes) {
    if (Guest()) {
        lastError_ = lock_->Problem();
        return false;
    }
    std::string problem;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (ClearTheWay(problem) && folder_.WriteAtomic(name_, text, &problem)) {
        lastError_.clear();
        saveFailing_ = false;
        return true;
    }
    lastError_ = problem;
    if (!saveFailing_) {
        Notices::Report("could not save " + name_ + " (" + problem +
                        "); the game goes on and keeps trying at each save");
    }
    saveFailing_ = true;
    return false;
}

}  // namespace annelid
