#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "achievements/achievement_listener.h"
#include "achievements/achievement_manager.h"
#include "host/core/scene.h"
#include "persistence/record_file/data_folder.h"
#include "support/notice_capture.h"
#include "support/temp_folder.h"

namespace annelid::testing {

// Writes down what it is told, registered for as long as it lives.
class RecordingListener : public IAchievementListener {
public:
    RecordingListener() { AchievementManager::AddListener(*this); }
    RecordingListener(const RecordingListener&) = delete;
    RecordingListener& operator=(const RecordingListener&) = delete;
    ~RecordingListener() override { AchievementManager::RemoveListener(*this); }

    void OnUnlock(Achievement id) override { events.push_back("unlock " + AchievementName(id)); }
    void OnInitialized() override { events.push_back("initialized"); }

    std::vector<std::string> events;
};

// A fresh data folder, and a scene whose achievement manager has loaded from it.
class AchievementsTest : public ::testing::Test {
protected:
    AchievementsTest() { DataFolder::Use(folder.path()); }

    // A scene of its own each time, as a new run of the game would have.
    host::Scene& StartManager() {
        scenes_.push_back(std::make_unique<host::Scene>());
        scenes_.back()->NewObject("Achievements").AddComponent<AchievementManager>();
        return *scenes_.back();
    }

    TempFolder folder;
    NoticeCapture notices;

private:
    std::vector<std::unique_ptr<host::Scene>> scenes_;
};

}  // namespace annelid::testing
