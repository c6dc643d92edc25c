#include "achievements/achievement_local_controller.h"

#include "achievements/achievements_file.h"
#include "persistence/record_file/data_folder.h"
#include "persistence/record_file/notices.h"

namespace annelid {

AchievementLocalData AchievementLocalController::achivementsData;
std::unique_ptr<RecordFile> AchievementLocalController::file_;

RecordFile& AchievementLocalController::File() {
    if (!file_)
        file_ = std::make_unique<RecordFile>(DataFolder::Files(), kFileName, DataFolder::Lock());
    return *file_;
}

std::filesystem::path AchievementLocalController::save_path() {
    return DataFolder::Files().Root() / kFileName;
}

bool AchievementLocalController::Initialize() {
    LoadAchievements();
    return true;
}

void AchievementLocalController::LoadAchievements() {
    achivementsData = AchievementLocalData{};
    // The folder is taken afresh at each load, so a test or --data-dir that
    // points elsewhere is followed.
    file_ = std::make_unique<RecordFile>(DataFolder::Files(), kFileName, DataFolder::Lock());
    AchievementLocalData loaded;
    const RecordFile::LoadState state = File().Load([&](std::span<const std::uint8_t> bytes) -> std::string {
        host::nrbf::Result<AchievementLocalData> read = ReadAchievementsStream(bytes);
        if (!read)
            return read.error().ToString();
        loaded = std::move(*read);
        return {};
    });
    if (state == RecordFile::LoadState::Loaded)
        achivementsData = std::move(loaded);
}

bool AchievementLocalController::SaveAchievements() {
    host::nrbf::Result<std::vector<std::uint8_t>> bytes = WriteAchievementsStream(achivementsData);
    if (!bytes) {
        Notices::Report("could not encode the achievements: " + bytes.error().ToString());
        return false;
    }
    return File().Save(*bytes);
}

bool AchievementLocalController::UnlockAchievement(Achievement id) {
    if (achivementsData.unlocked.Add(id))
        SaveAchievements();
    // True also for a repeated unlock or a failed save, so the manager tells the listeners either
    // way.
    return true;
}

bool AchievementLocalController::AchievementUnlocked(Achievement id) const {
    return achivementsData.unlocked.Contains(id);
}

void AchievementLocalController::Reset() {
    achivementsData.unlocked.Clear();
    SaveAchievements();
}

}  // namespace annelid
