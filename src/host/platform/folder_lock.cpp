#include "host/platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/platform/files.h"

namespace host {

FolderLock::FolderLock(const std::filesystem::path& root, std::string_view name) {
    const std::filesystem::path path = root / std::filesystem::path(std::string(name));
    if (!Files::IsValidName(name)) {
        problem_ = path.string() + ": refused lock file name: not a plain file name";
        return;
    }
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        problem_ = path.string() + ": cannot open the lock file: " + std::strerror(errno);
        return;
    }
    int result = 0;
    while ((result = ::flock(fd_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (result == 0) {
        state_ = State::Held;
        return;
    }
    const int failure = errno;
    ::close(fd_);
    fd_ = -1;
    if (failure == EWOULDBLOCK) {
        state_ = State::HeldByAnother;
        problem_ = root.string() + " is in use by another copy of the game (it holds " + path.string() + ")";
        return;
    }
    problem_ = path.string() + ": cannot lock: " + std::strerror(failure);
}

FolderLock::~FolderLock() {
    // Closing the only descriptor of this open releases the lock; the file
    // stays, as removing it could race with the next copy's open.
    if (fd_ >= 0)
        ::close(fd_);
}

}  // namespace host
