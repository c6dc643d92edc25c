#include <gtest/gtest.h>

#include <filesystem>

#include "achievements/achievement_local_controller.h"
#include "achievements/achievements_file.h"
#include "achievements_fixture.h"
#include "support/file_size_limit.h"

namespace annelid::testing {
namespace {

// Decodes the file on its own, without asking the manager, and keeps the stored order. Unreadable
// bytes fail the test but still yield an empty list, so the caller can carry on.
std::vector<Achievement> InFile(const TempFolder& folder) {
    const std::string bytes = folder.Read(AchievementLocalController::kFileName);
    auto read = ReadAchievementsStream(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    // The streamed text is evaluated only when the check fails, so error() is not asked of a good
    // result.
    EXPECT_TRUE(read) << read.error().ToString();
    return read ? std::vector<Achievement>(read->unlocked.begin(), read->unlocked.end())
                : std::vector<Achievement>{};
}

TEST_F(AchievementsTest, UnlockingTwiceWritesOnceAndTellsTwice) {
    StartManager();
    RecordingListener listener;

    AchievementManager::Unlock(Achievement::BEGIN);
    ASSERT_EQ(InFile(folder), (std::vector<Achievement>{Achievement::BEGIN}));
    // With the file removed, a second write would show by bringing it back.
    std::filesystem::remove(folder.path() / AchievementLocalController::kFileName);

    AchievementManager::Unlock(Achievement::BEGIN);

    EXPECT_FALSE(std::filesystem::exists(folder.path() / AchievementLocalController::kFileName))
        << "an achievement already held is not written again";
    EXPECT_EQ(listener.events, (std::vector<std::string>{"unlock BEGIN", "unlock BEGIN"}));
    EXPECT_TRUE(AchievementManager::IsUnlocked(Achievement::BEGIN));
}

TEST_F(AchievementsTest, UnlocksSurviveTheNextRun) {
    StartManager();
    AchievementManager::Unlock(Achievement::FIND_ICE);
    AchievementManager::Unlock(Achievement::COMPLETE_ALL);

    StartManager();

    EXPECT_TRUE(AchievementManager::IsUnlocked(Achievement::FIND_ICE));
    EXPECT_TRUE(AchievementManager::IsUnlocked(Achievement::COMPLETE_ALL));
    EXPECT_FALSE(AchievementManager::IsUnlocked(Achievement::FIND_GRASS));
}

TEST_F(AchievementsTest, ListenersHearTheFirstFrameAndEachReinitialisation) {
    host::Scene& scene = StartManager();
    RecordingListener listener;

    scene.Step(0.016);
    // A further frame must add nothing: the local controller announces itself on the first frame
    // only.
    scene.Step(0.016);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"initialized"}));

    // Reports a new initialisation on each update and declines each unlock, which separates what
    // the manager passes on from what the controller decides.
    class ReinitialisingController final : public AchievementController {
    public:
        bool Initialize() override { return true; }
        bool UnlockAchievement(Achievement) override { return false; }
        bool AchievementUnlocked(Achievement) const override { return false; }
        void Reset() override {}
        ReturnType Update() override { return ReturnType::INITIALIZED; }
    };
    // The controller is swapped under the running manager while the listener stays registered, so
    // one more frame should add exactly one more event.
    AchievementManager::controller = std::make_unique<ReinitialisingController>();
    scene.Step(0.016);
    AchievementManager::Unlock(Achievement::BEGIN);

    EXPECT_EQ(listener.events, (std::vector<std::string>{"initialized", "initialized"}))
        << "a controller that declines an unlock tells no one";
}

TEST_F(AchievementsTest, ResetEmptiesTheFileAndTellsTheListeners) {
    StartManager();
    AchievementManager::Unlock(Achievement::BEGIN);
    AchievementManager::Unlock(Achievement::MYSTERY);
    // Registered after the two unlocks, so the only event it can record is the one raised by the
    // reset.
    RecordingListener listener;

    AchievementManager::Reset();

    EXPECT_TRUE(InFile(folder).empty());
    EXPECT_FALSE(AchievementManager::IsUnlocked(Achievement::BEGIN));
    EXPECT_EQ(listener.events, (std::vector<std::string>{"initialized"}));
}

TEST_F(AchievementsTest, ADamagedFileIsKeptAsideAndTheSetStartsEmpty) {
    // The bad content has to be in place before the manager starts, because that is when the file
    // is loaded.
    folder.Write(AchievementLocalController::kFileName, "not a stream at all");

    StartManager();

    EXPECT_FALSE(AchievementManager::IsUnlocked(Achievement::BEGIN));
    std::vector<std::string> aside;
    for (const std::string& name : folder.Names()) {
        // Only the start of the name is compared; the rest is left open and checked against the
        // notice below.
        if (name.rfind("achievements.sv.damaged-", 0) == 0)
            aside.push_back(name);
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(folder.Read(aside[0]), "not a stream at all");
    const std::vector<std::string> said = Notices::Take();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(aside[0]), std::string::npos) << said[0];

    AchievementManager::Unlock(Achievement::BEGIN);
    EXPECT_EQ(InFile(folder), (std::vector<Achievement>{Achievement::BEGIN}));
    EXPECT_EQ(folder.Read(aside[0]), "not a stream at all");
    EXPECT_TRUE(Notices::Take().empty()) << "said once";
}

TEST_F(AchievementsTest, AFailedWriteKeepsTheOldFileAndTheSetInMemory) {
    StartManager();
    AchievementManager::Unlock(Achievement::BEGIN);
    const std::string before = folder.Read(AchievementLocalController::kFileName);
    {
        FileSizeLimit full(16);
        AchievementManager::Unlock(Achievement::FIND_GRASS);
        AchievementManager::Unlock(Achievement::FIND_ICE);
    }

    EXPECT_EQ(folder.Read(AchievementLocalController::kFileName), before);
    EXPECT_TRUE(AchievementManager::IsUnlocked(Achievement::FIND_GRASS));
    EXPECT_TRUE(AchievementManager::IsUnlocked(Achievement::FIND_ICE));
    EXPECT_EQ(Notices::Take().size(), 1u) << "a run of failures is reported once";
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"achievements.sv", DataFolder::kLockName}))
        << "no temporary file is left";

    AchievementManager::Unlock(Achievement::FIND_ALL);
    EXPECT_EQ(InFile(folder), (std::vector<Achievement>{Achievement::BEGIN, Achievement::FIND_GRASS,
                                                        Achievement::FIND_ICE, Achievement::FIND_ALL}));
}

}  // namespace
}  // namespace annelid::testing
