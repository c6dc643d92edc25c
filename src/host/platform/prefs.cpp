/*
 * Keeps integer and string preferences in an in-memory table; the file-backed kind fills that
 * table once, at construction, and writes it out on Save. Getters and setters touch memory alone,
 * so a change reaches the disk with the next successful Save. A failed load leaves the table empty
 * and sets a flag that makes Save move the file aside before writing a new one.
 */
#include "host/platform/prefs.h"

#include <system_error>
#include <utility>

#include "host/platform/prefs_text.h"

namespace host {

namespace {

// Anything under the name counts, including a folder or a dangling link: it
// is in the way of the file and worth keeping for a look.
bool PresentOnDisk(const std::filesystem::path& path) {
    // symlink_status looks at the link itself, not its target, and the error_code form does not
    // throw when the lookup fails.
    std::error_code failure;
    return std::filesystem::exists(std::filesystem::symlink_status(path, failure));
}

}  // namespace

int MemoryPrefs::GetInt(std::string_view key, int defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return defaultValue;
    }
    // get_if gives null when the key holds a string, so a wrong type reads as the default instead
    // of throwing.
    const int* number = std::get_if<int>(&found->second);
    return number ? *number : defaultValue;
}

void MemoryPrefs::SetInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), value);
}

std::string MemoryPrefs::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return std::string(defaultValue);
    }
    const std::string* text = std::get_if<std::string>(&found->second);
    return text ? *text : std::string(defaultValue);
}

// Replaces a value of either type: setting a string on a key that held an int leaves only the
// string.
void MemoryPrefs::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
}

bool MemoryPrefs::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void MemoryPrefs::DeleteKey(std::string_view key) {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        values_.erase(found);
    }
}

bool MemoryPrefs::Save(std::string* /*error*/) {
    return true;
}

FilePrefs::FilePrefs(Files folder, std::string fileName)
    : folder_(std::move(folder)), fileName_(std::move(fileName)) {
    if (Files::IsValidName(fileName_) && !PresentOnDisk(folder_.Root() / fileName_)) {
        return;  // the first run: nothing stored yet
    }
    std::string problem;
    const auto text = folder_.ReadAll(fileName_, &problem);
    auto parsed = text ? ParsePrefs(*text, (folder_.Root() / fileName_).string(), &problem) : std::nullopt;
    if (!parsed) {
        loadError_ = problem;
        keepDamaged_ = true;
        return;
    }
    values_ = std::move(*parsed);
}

bool FilePrefs::Save(std::string* error) {
    // The file is looked for again because an earlier Save may have moved it aside and then failed
    // to write; the flag is still set then, with nothing left to move.
    if (keepDamaged_ && Files::IsValidName(fileName_) && PresentOnDisk(folder_.Root() / fileName_)) {
        if (!folder_.MoveAside(fileName_, error)) {
            return false;
        }
    }
    if (!folder_.WriteAtomic(fileName_, FormatPrefs(values_), error)) {
        return false;
    }
    keepDamaged_ = false;
    loadError_.clear();
    return true;
}

}  // namespace host
