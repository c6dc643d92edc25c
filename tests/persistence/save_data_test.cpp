#include <gtest/gtest.h>

#include "achievements/achievement_manager.h"
#include "save_fixture.h"

namespace annelid::testing {
namespace {

TEST(SaveDataRecord, AFreshRecordHoldsTheDefaults) {
    const SaveData data;
    EXPECT_EQ(data.saveVersion, 0.0f);
    EXPECT_FALSE(data.initialized);
    EXPECT_FALSE(data.level.has_value());
    // The smallest 32-bit int, written as a subtraction because 2147483648 does not fit in an int.
    EXPECT_EQ(data.currentLevel, -2147483647 - 1);
    EXPECT_EQ(data.keybindings, nullptr);
    EXPECT_EQ(data.audioData, nullptr);
    EXPECT_FALSE(data.firstAnimation);
    EXPECT_TRUE(data.decoration);
    EXPECT_EQ(data.statistics, nullptr);
}

TEST_F(SaveTest, InitializeFillsANewRecordSharingTheSlotsStates) {
    // Both listeners write to one list, which shows that each of them hears "initialized" before
    // either hears "version".
    std::vector<std::string> events;
    RecordingSaveListener first("first", events);
    RecordingSaveListener second("second", events);
    SaveData& data = SaveManager::LoadSave();

    data.Initialize(slots);

    EXPECT_TRUE(data.initialized);
    ASSERT_TRUE(data.level.has_value());
    ASSERT_EQ(data.level->Size(), 3u);
    for (LevelSlot* slot : slots)
        EXPECT_EQ(*data.level->Find(slot->ID), slot->info) << "the slot's own object, not a copy";
    ASSERT_NE(data.audioData, nullptr);
    EXPECT_EQ(data.audioData->masterVolume, 1.0f);
    ASSERT_NE(data.keybindings, nullptr);
    EXPECT_EQ(*data.keybindings, KeyboardInputKeys::GetDefault());
    ASSERT_NE(data.statistics, nullptr);
    EXPECT_TRUE(data.statistics->stats.Empty());
    // No stored version matches, so every initialisation also says so.
    EXPECT_EQ(events, (std::vector<std::string>{"first initialized", "second initialized", "first version",
                                                "second version"}));

    // Slot and record point to one state object, so a change made through the slot is in the
    // record at once.
    slots[1]->info->complete = true;
    EXPECT_TRUE((*data.level->Find(20))->complete);
}

TEST_F(SaveTest, InitializingAnInitializedRecordOnlyAddsMissingStatistics) {
    SaveData& data = SaveManager::LoadSave();
    data.initialized = true;
    // Silent on purpose: the default is 1.0, so a volume that was overwritten would show.
    data.audioData = std::make_shared<AudioData>(AudioData{0.0f});
    data.keybindings = std::make_shared<KeyboardInputKeys>();
    data.keybindings->_up = host::KeyCode::I;
    // A second pointer to the same object; comparing it afterwards shows that the bindings were
    // not replaced, even by equal ones.
    const auto keys = data.keybindings;

    data.Initialize(slots);

    EXPECT_FALSE(data.level.has_value());
    EXPECT_EQ(data.audioData->masterVolume, 0.0f);
    EXPECT_EQ(data.keybindings, keys);
    ASSERT_NE(data.statistics, nullptr);
}

// Listens for as long as it lives and counts the OnInitialized calls; unlocks are ignored.
class RecordingAchievements : public IAchievementListener {
public:
    RecordingAchievements() { AchievementManager::AddListener(*this); }
    ~RecordingAchievements() override { AchievementManager::RemoveListener(*this); }
    void OnUnlock(Achievement) override {}
    void OnInitialized() override { ++resets; }
    int resets = 0;
};

// Without force the count of 4 for MOVE survives both Reset and the next Initialize; with force it
// drops to 0 and the achievement listeners are told once.
TEST_F(SaveTest, ResetRestoresDefaultsAndClearsStatisticsOnlyWhenForced) {
    for (const bool force : {false, true}) {
        SCOPED_TRACE(force ? "forced" : "not forced");
        SaveData& data = SaveManager::LoadSave();
        data.Initialize(slots);
        data.audioData->masterVolume = 0.0f;
        data.keybindings->_undo = host::KeyCode::Z;
        data.statistics->IncrementStatistic("MOVE", 4);
        data.firstAnimation = true;
        data.currentLevel = 20;
        // Registered after the first Initialize and made anew in each round, so it counts from
        // zero and sees only what follows.
        RecordingAchievements achievements;

        data.Reset(force);
        EXPECT_FALSE(data.initialized);
        EXPECT_FALSE(data.firstAnimation);
        EXPECT_EQ(data.currentLevel, 20) << "left for the next initialisation";
        EXPECT_EQ(data.statistics->GetStatistic("MOVE"), force ? 0 : 4);
        EXPECT_EQ(achievements.resets, force ? 1 : 0);

        data.Initialize(slots);
        EXPECT_EQ(data.audioData->masterVolume, 1.0f);
        EXPECT_EQ(*data.keybindings, KeyboardInputKeys::GetDefault());
        EXPECT_EQ(data.statistics->GetStatistic("MOVE"), force ? 0 : 4);
    }
}

}  // namespace
}  // namespace annelid::testing
