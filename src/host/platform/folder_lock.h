#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace host {

// An exclusive hold on a data folder for as long as the object lives, so that
// two running copies of the game never write the same files. It is an
// advisory lock on a file in the folder: the kernel drops it when the process
// ends, however it ends, so a lock file left behind holds nothing. Each object
// opens the file afresh, so two objects on one folder conflict even within
// one process.
class FolderLock {
public:
    enum class State {
        Held,           // this object holds the folder
        HeldByAnother,  // another open of the lock file holds it
        Unavailable,    // the lock file could not be made or the folder's file system cannot lock
    };

    // `name` is a plain file name inside `root`.
    FolderLock(const std::filesystem::path& root, std::string_view name);
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    State state() const { return state_; }
    bool Held() const { return state_ == State::Held; }
    bool HeldByAnother() const { return state_ == State::HeldByAnother; }
    // Why the folder is not held, naming the lock file; empty when it is.
    const std::string& Problem() const { return problem_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string problem_;
};

}  // namespace host
