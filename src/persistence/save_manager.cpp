#include "persistence/save_manager.h"

#include <algorithm>

#include "persistence/record_file/data_folder.h"
#include "persistence/record_file/notices.h"
#include "persistence/save_file.h"

namespace annelid {

std::vector<ISaveListener*> SaveManager::listeners;
std::unique_ptr<SaveData> SaveManager::current_;
std::unique_ptr<RecordFile> SaveManager::file_;

SaveData* SaveManager::SaveData() {
    return current_.get();
}

std::filesystem::path SaveManager::save_path() {
    return DataFolder::Files().Root() / kFileName;
}

RecordFile& SaveManager::File() {
    if (!file_)
        file_ = std::make_unique<RecordFile>(DataFolder::Files(), kFileName, DataFolder::Lock());
    return *file_;
}

void SaveManager::RemoveListener(ISaveListener& listener) {
    auto found = std::find(listeners.begin(), listeners.end(), &listener);
    if (found != listeners.end())
        listeners.erase(found);
}

void SaveManager::Notify(void (ISaveListener::*notification)(annelid::SaveData&)) {
    // A listener may register or leave while being told: those that leave are
    // skipped, those that arrive wait for the next notification.
    const std::vector<ISaveListener*> snapshot = listeners;
    for (ISaveListener* listener : snapshot) {
        if (!current_)
            return;
        if (std::find(listeners.begin(), listeners.end(), listener) != listeners.end())
            (listener->*notification)(*current_);
    }
}

annelid::SaveData& SaveManager::LoadSave() {
    // The folder is taken afresh at each load, so --data-dir or a test that
    // points elsewhere is followed.
    file_ = std::make_unique<RecordFile>(DataFolder::Files(), kFileName, DataFolder::Lock());
    auto record = std::make_unique<annelid::SaveData>();
    File().Load([&](std::span<const std::uint8_t> bytes) -> std::string {
        host::nrbf::Result<annelid::SaveData> read = ReadSaveStream(bytes);
        if (!read)
            return read.error().ToString();
        *record = std::move(*read);
        return {};
    });
    record->OnIntialized = [] { Notify(&ISaveListener::OnSaveInitialized); };
    record->OnSaveVersionUpdated = [] { Notify(&ISaveListener::OnSaveVersionUpdated); };
    current_ = std::move(record);
    return *current_;
}

bool SaveManager::SaveGame() {
    if (!current_)
        return false;
    host::nrbf::Result<std::vector<std::uint8_t>> bytes = WriteSaveStream(*current_);
    if (!bytes) {
        Notices::Report("could not encode the save record: " + bytes.error().ToString());
        return false;
    }
    // A file the next start refuses is moved aside and progress starts over, so
    // bytes that do not read back are never written: the old file stays.
    if (host::nrbf::Result<annelid::SaveData> check = ReadSaveStream(*bytes); !check) {
        Notices::Report("the save record did not read back (" + check.error().ToString() +
                        "); the last saved file is kept");
        return false;
    }
    const bool written = File().Save(*bytes);
    Notify(&ISaveListener::OnSaveUpdated);
    return written;
}

}  // namespace annelid
