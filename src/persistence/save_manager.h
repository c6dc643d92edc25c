#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "persistence/record_file/record_file.h"
#include "persistence/save_data.h"

namespace annelid {

// Reads and writes the save record ("save.sv" in the data folder) and tells the
// listeners about it. Class-wide: there is one record for the whole run.
class SaveManager {
public:
    static constexpr const char* kFileName = "save.sv";

    static std::vector<ISaveListener*> listeners;

    // The record the last LoadSave returned; null before the first load.
    static annelid::SaveData* SaveData();

    // The file's record, or a new one when there is none. A file that cannot
    // be read is kept aside (and reported once) and a new record is used. The
    // record is not initialised here; the caller does that at once.
    static annelid::SaveData& LoadSave();
    // Replaces the file with the current record, then tells the listeners.
    // False when it could not be written: the old file and the record in
    // memory are kept, the failure is reported, and the next save tries again.
    static bool SaveGame();

    static void AddListener(ISaveListener& listener) { listeners.push_back(&listener); }
    static void RemoveListener(ISaveListener& listener);

    static std::filesystem::path save_path();

private:
    static void Notify(void (ISaveListener::*notification)(annelid::SaveData&));
    static RecordFile& File();

    static std::unique_ptr<annelid::SaveData> current_;
    static std::unique_ptr<RecordFile> file_;
};

}  // namespace annelid
