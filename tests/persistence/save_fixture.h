#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/scene.h"
#include "persistence/game_files.h"
#include "persistence/save_data.h"
#include "persistence/save_manager.h"
#include "progression/level_slot.h"
#include "support/notice_capture.h"
#include "support/temp_folder.h"

namespace annelid::testing {

// Writes down what it is told, registered for as long as it lives.
class RecordingSaveListener : public ISaveListener {
public:
    explicit RecordingSaveListener(std::string name, std::vector<std::string>& events)
        : name_(std::move(name)), events_(events) {
        SaveManager::AddListener(*this);
    }
    RecordingSaveListener(const RecordingSaveListener&) = delete;
    RecordingSaveListener& operator=(const RecordingSaveListener&) = delete;
    ~RecordingSaveListener() override { SaveManager::RemoveListener(*this); }

    void OnSaveInitialized(SaveData& data) override { Note("initialized", data); }
    void OnSaveUpdated(SaveData& data) override { Note("updated", data); }
    void OnSaveVersionUpdated(SaveData& data) override { Note("version", data); }

private:
    void Note(const std::string& what, SaveData& data) {
        // Compares addresses, not contents: a listener handed a copy of the record gets the
        // suffix, and an exact comparison of the events then fails.
        events_.push_back(name_ + " " + what +
                          (&data == SaveManager::SaveData() ? "" : " (not the current record)"));
    }

    std::string name_;
    std::vector<std::string>& events_;
};

// A fresh data folder and a few slots to initialise records with.
class SaveTest : public ::testing::Test {
protected:
    SaveTest() {
        UseGameFolder(folder.path());
        for (int32_t id : {10, 20, 30}) {
            LevelSlot& slot = scene.NewObject("Slot " + std::to_string(id)).AddComponent<LevelSlot>();
            slot.ID = id;
            slot.is_first = id == 10;
            slot.info->unlocked = slot.is_first;
            slots.push_back(&slot);
        }
    }

    std::string SaveBytes() const { return folder.Read(SaveManager::kFileName); }
    std::vector<std::string> DamagedCopies() const {
        std::vector<std::string> names;
        for (const std::string& name : folder.Names()) {
            // A position of 0 makes this a prefix test, so a name that merely contains the text
            // further along is not counted.
            if (name.rfind("save.sv.damaged-", 0) == 0)
                names.push_back(name);
        }
        return names;
    }

    // Declared first, so it is destroyed last, after the scene and the notices.
    TempFolder folder;
    NoticeCapture notices;
    host::Scene scene;
    std::vector<LevelSlot*> slots;
};

}  // namespace annelid::testing
