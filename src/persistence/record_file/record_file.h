#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "host/platform/files.h"
#include "host/platform/folder_lock.h"

namespace annelid {

// One file of the data folder that holds a record the player must never lose
// (the save, the achievements). A new version replaces the old one whole or
// not at all; a file that cannot be read is kept aside, never overwritten.
// Only the holder of the folder's lock changes anything in the folder: without
// it the file is read and left as it is, and saves are refused.
class RecordFile {
public:
    // Turns the file's bytes into the record; an empty string means accepted,
    // anything else says why not.
    using Decoder = std::function<std::string(std::span<const std::uint8_t>)>;

    enum class LoadState {
        Missing,     // nothing there yet
        Loaded,      // the decoder accepted it
        MovedAside,  // unreadable, kept as "<name>.damaged-<time>"; the caller starts afresh
        Stuck,       // unreadable and could not be moved (or not ours to move); it stays, and saves fail
    };

    // `lock` is the game's hold on the folder; null when nothing else can use it.
    RecordFile(host::Files folder, std::string name, std::shared_ptr<const host::FolderLock> lock);

    const std::string& Name() const { return name_; }
    std::filesystem::path Path() const { return folder_.Root() / name_; }

    // Unreadable files are reported once, through Notices.
    LoadState Load(const Decoder& decode);
    // False when the bytes could not be written; the old file is then unchanged,
    // and the first failure after a success is reported. Refused without a
    // word while another copy of the game holds the folder: taking the lock
    // said so already.
    bool Save(std::span<const std::uint8_t> bytes);
    // Why the last Load or Save went wrong; empty when it did not.
    const std::string& LastError() const { return lastError_; }

private:
    bool PresentOnDisk() const;
    bool MoveAside(const std::string& why);
    // True when no unreadable file is left under the name (one that was is moved aside now).
    bool ClearTheWay(std::string& problem);
    void RemoveUnfinishedWrites() const;
    // Another copy of the game holds the folder.
    bool Guest() const { return lock_ && lock_->HeldByAnother(); }

    host::Files folder_;
    std::string name_;
    std::shared_ptr<const host::FolderLock> lock_;
    std::string lastError_;
    bool holdDamaged_ = false;  // an unreadable file is still under the name
    bool saveFailing_ = false;
};

}  // namespace annelid
