#include "host/platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>
#include <utility>

#include "host/core/file_reader.h"

namespace host {

namespace {

// Closes the descriptor it holds when it goes out of scope.
class Descriptor {
public:
    // Takes ownership of the descriptor. A negative value from a failed open is accepted and is
    // never closed by the destructor.
    explicit Descriptor(int fd) : fd_(fd) {}
    // Two copies would close the same descriptor twice.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closing can report a failed delayed write, so callers that wrote check it.
    bool Close() {
        const int fd = fd_;
        // Cleared before closing, even if that fails, so the destructor does not close a number
        // that may by then belong to another file.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

void SetError(std::string* error, std::string message) {
    if (error) {
        *error = std::move(message);
    }
}

// Builds "path: what: system text"; an error number of 0 leaves the last part out.
std::string Describe(const std::filesystem::path& path, std::string_view what, int errorNumber) {
    std::string message = path.string();
    message += ": ";
    message += what;
    if (errorNumber != 0) {
        message += ": ";
        message += std::strerror(errorNumber);
    }
    return message;
}

// Writes from offset 0 whatever the descriptor's position is, and goes on after a short write from
// where it stopped. On failure errno holds the reason for the caller. Empty input succeeds without
// a write.
bool WriteFully(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written =
            ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (written == 0) {
            // A write of nothing sets no errno and could repeat forever, so it is turned into an
            // I/O error.
            errno = EIO;
            return false;
        }
        done += static_cast<size_t>(written);
    }
    return true;
}

bool SyncFile(int fd) {
    while (::fsync(fd) != 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

// The text has no colon or slash, so it can be part of a file name, and its fixed width makes
// names sort by time. Its 16 characters fit the buffer.
std::string UtcStamp(std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm parts{};
    ::gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

// Renames `from` to `to` unless `to` exists; the kernel checks and renames in
// one step where the file system allows it. Returns 0 or an errno value.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    // These three codes mean the no-replace flag is not supported here, so the check below takes
    // over. Others, EEXIST among them, are real answers.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        return errno;
    }
#endif
    // The file system cannot refuse for us; check first. The folder is the
    // game's own, so nothing else is expected to race for the new name.
    struct stat existing {};
    // lstat does not follow links, so a link with a missing target also counts as a taken name.
    if (::lstat(to.c_str(), &existing) == 0) {
        return EEXIST;
    }
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

// Failures do not throw here; the text is kept in rootError_.
Files::Files(std::filesystem::path root) : root_(std::move(root)) {
    std::error_code failure;
    std::filesystem::create_directories(root_, failure);
    if (failure) {
        rootError_ = Describe(root_, "cannot create the data folder: " + failure.message(), 0);
    } else if (!std::filesystem::is_directory(root_, failure)) {
        rootError_ = Describe(root_, "the data folder is not a folder", 0);
    }
}

// Accepts a name that stays a single path component: no separators, no colon, no control
// characters and not the two dot entries. A name that merely begins with a dot passes.
bool Files::IsValidName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    for (const char c : name) {
        // char may be signed, and then the bytes of non-ASCII UTF-8 text would be negative and
        // fail the test for values below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || byte < 0x20 || byte == 0x7f) {
            return false;
        }
    }
    return true;
}

std::optional<std::filesystem::path> Files::Resolve(std::string_view name, std::string* error) const {
    if (!IsValidName(name)) {
        std::string shown(name);
        SetError(error, Describe(root_, "refused file name \"" + shown + "\": not a plain file name", 0));
        return std::nullopt;
    }
    return root_ / std::filesystem::path(std::string(name));
}

void Files::SyncFolder() const {
    // Makes a rename or a new file's entry survive a power cut. Some file
    // systems cannot sync a folder; by then the new contents are in place,
    // so a failure here is not worth failing the write for.
    Descriptor folder(::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.valid()) {
        SyncFile(folder.get());
    }
}

// False also for a refused name, a folder or a failed lookup; no reason is given.
bool Files::Exists(std::string_view name) const {
    const auto path = Resolve(name, nullptr);
    std::error_code failure;
    return path && std::filesystem::is_regular_file(*path, failure);
}

std::optional<std::string> Files::ReadAll(std::string_view name, std::string* error,
                                          std::uintmax_t maxBytes) const {
    const auto path = Resolve(name, error);
    if (!path) {
        return std::nullopt;
    }
    if (std::string reason = ReasonNotToRead(*path, maxBytes); !reason.empty()) {
        SetError(error, Describe(*path, reason, 0));
        return std::nullopt;
    }
    // Not blocking, in case a FIFO took the file's place since it was looked at.
    Descriptor file(::open(path->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file.valid()) {
        SetError(error, Describe(*path, "cannot open", errno));
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        SetError(error, Describe(*path, "not a regular file", 0));
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(
        std::min<std::uintmax_t>(static_cast<std::uintmax_t>(info.st_size), maxBytes)));
    char chunk[16384];
    for (;;) {
        const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            SetError(error, Describe(*path, "cannot read", errno));
            return std::nullopt;
        }
        if (got == 0) {
            return bytes;
        }
        bytes.append(chunk, static_cast<size_t>(got));
        if (bytes.size() > maxBytes) {
            SetError(error, Describe(*path,
                                     "the file grew past the limit of " + std::to_string(maxBytes) +
                                         " bytes while it was read",
                                     0));
            return std::nullopt;
        }
    }
}

// Writes a temporary file next to the target, flushes it and renames it over the old one, so the
// name leads to either the old contents or the complete new ones.
bool Files::WriteAtomic(std::string_view name, std::string_view bytes, std::string* error) const {
    const auto path = Resolve(name, error);
    if (!path) {
        return false;
    }
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temporary;
    int fd = -1;
    // Process id and counter keep the names of running writers apart. A leftover file can still
    // hold a name; O_EXCL then reports EEXIST and the next number is tried, up to 100 times. Any
    // other error ends the search.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        std::string hidden = ".";
        hidden += name;
        hidden += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
        // The temporary file lies in the same folder because rename cannot cross file systems.
        temporary = root_ / hidden;
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        SetError(error, Describe(temporary, "cannot create a temporary file", errno));
        return false;
    }
    Descriptor file(fd);
    // Reports against the target's name and removes the temporary file. The error number is passed
    // by value, so unlink cannot change it.
    const auto fail = [&](std::string_view what, int errorNumber) {
        SetError(error, Describe(*path, what, errorNumber));
        ::unlink(temporary.c_str());
        return false;
    };
    if (!WriteFully(file.get(), bytes)) {
        return fail("cannot write the new contents (the old file is unchanged)", errno);
    }
    // Must come before the rename; otherwise a power cut could leave the new name on contents that
    // never reached the disk.
    if (!SyncFile(file.get())) {
        return fail("cannot flush the new contents (the old file is unchanged)", errno);
    }
    if (!file.Close()) {
        return fail("cannot close the new contents (the old file is unchanged)", errno);
    }
    if (::rename(temporary.c_str(), path->c_str()) != 0) {
        return fail("cannot replace (the old file is unchanged)", errno);
    }
    SyncFolder();
    return true;
}

// Overwrites the file in place from its start and leaves its length alone if it was longer: 4
// bytes written over a file of 10 leave the last 6 as they were. A failure midway can leave old
// and new bytes mixed.
bool Files::WriteNoTruncate(std::string_view name, std::string_view bytes, std::string* error) const {
    const auto path = Resolve(name, error);
    if (!path) {
        return false;
    }
    Descriptor file(::open(path->c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
    if (!file.valid()) {
        SetError(error, Describe(*path, "cannot open for writing", errno));
        return false;
    }
    if (!WriteFully(file.get(), bytes)) {
        SetError(error, Describe(*path, "cannot write", errno));
        return false;
    }
    if (!SyncFile(file.get()) || !file.Close()) {
        SetError(error, Describe(*path, "cannot flush", errno));
        return false;
    }
    SyncFolder();
    return true;
}

std::optional<std::string> Files::MoveAside(std::string_view name, std::string* error) const {
    return MoveAside(name, std::chrono::system_clock::now(), error);
}

std::optional<std::string> Files::MoveAside(std::string_view name, std::chrono::system_clock::time_point now,
                                            std::string* error) const {
    const auto path = Resolve(name, error);
    if (!path) {
        return std::nullopt;
    }
    const std::string base = std::string(name) + ".damaged-" + UtcStamp(now);
    // The stamp counts whole seconds, so two moves within one second want the same name. The
    // second gets the ending -2, and so on up to -1000.
    for (int copy = 1; copy <= 1000; ++copy) {
        std::string aside = copy == 1 ? base : base + "-" + std::to_string(copy);
        const int result = RenameNoReplace(*path, root_ / aside);
        if (result == 0) {
            SyncFolder();
            return aside;
        }
        // Only a taken name is worth another try; other errors would come back for the next name
        // too.
        if (result != EEXIST) {
            SetError(error, Describe(*path, "cannot move aside to " + aside, result));
            return std::nullopt;
        }
    }
    SetError(error, Describe(*path, "cannot move aside: every name for the copy is taken", 0));
    return std::nullopt;
}

}  // namespace host
