#pragma once

#include <memory>

#include "achievements/achievement_controller.h"
#include "achievements/achievement_local_data.h"
#include "persistence/record_file/record_file.h"

namespace annelid {

// Keeps the unlocked set in "achievements.sv" in the data folder, written at
// every new unlock and at reset.
class AchievementLocalController final : public AchievementController {
public:
    static constexpr const char* kFileName = "achievements.sv";

    // The current record: the file's, or an empty one.
    static AchievementLocalData achivementsData;

    bool Initialize() override;
    bool UnlockAchievement(Achievement id) override;
    bool AchievementUnlocked(Achievement id) const override;
    void Reset() override;
    ReturnType Update() override { return ReturnType::NONE; }

    // An unreadable file is kept aside and the set starts empty.
    static void LoadAchievements();
    // False when the file could not be written; the set in memory stays.
    static bool SaveAchievements();
    static std::filesystem::path save_path();

private:
    static RecordFile& File();
    static std::unique_ptr<RecordFile> file_;
};

}  // namespace annelid
