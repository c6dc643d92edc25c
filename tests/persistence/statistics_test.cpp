#include <gtest/gtest.h>

#include "achievements/achievement_manager.h"
#include "persistence/statistics_manager.h"
#include "persistence/statistics_unlocker.h"
#include "save_fixture.h"

namespace annelid::testing {
namespace {

TEST(StatisticsCounters, AddUpPerKeyAndReadZeroForUnknownKeys) {
    Statistics statistics;
    statistics.IncrementStatistic("MOVE", 3);
    EXPECT_EQ(statistics.GetStatistic("MOVE"), 3);
    statistics.IncrementStatistic("MOVE", 3);
    EXPECT_EQ(statistics.GetStatistic("MOVE"), 6);

    // Asking for an unknown key yields 0 without creating an entry, so reading cannot make a
    // record grow.
    EXPECT_EQ(statistics.GetStatistic("EXTRA"), 0);
    EXPECT_FALSE(statistics.stats.Contains("EXTRA")) << "reading adds nothing";

    statistics.Reset();
    EXPECT_TRUE(statistics.stats.Empty());
}

TEST(StatisticsCounters, OnlyMoveHasAKey) {
    EXPECT_EQ(StatisticTypes::FromID(StatisticTypes::ID::MOVE), "MOVE");
    EXPECT_EQ(StatisticTypes::FromID(StatisticTypes::ID::EXTRA), std::nullopt);
}

// Notes unlocks in the order they arrive, repeats included, for as long as it exists. Where a test
// creates it decides which unlocks it sees.
class RecordingAchievements : public IAchievementListener {
public:
    RecordingAchievements() { AchievementManager::AddListener(*this); }
    ~RecordingAchievements() override { AchievementManager::RemoveListener(*this); }
    void OnUnlock(Achievement id) override { unlocked.push_back(id); }
    void OnInitialized() override {}
    std::vector<Achievement> unlocked;
};

// A world map of slots with the statistics and achievements of the game scene.
class BiomeCount : public ::testing::Test {
protected:
    BiomeCount() {
        UseGameFolder(folder_.path());
        scene.NewObject("Achievements").AddComponent<AchievementManager>();
    }

    LevelSlot& Slot(int32_t zone, std::vector<LevelSlot*> parents = {}) {
        auto& slot = scene.NewObject("Slot").AddComponent<LevelSlot>();
        // The ID is the index in slots, and the first slot made becomes the root of the map. A
        // test therefore creates the root first and passes already existing slots as parents.
        slot.ID = static_cast<int32_t>(slots.size());
        slot.zone = zone;
        slot.is_first = slots.empty();
        for (LevelSlot* parent : parents)
            parent->AddChild(slot);
        slots.push_back(&slot);
        return slot;
    }

    // The managers come after the map, as in the game scene.
    void StartManagers() {
        manager = &scene.NewObject("Statistics").AddComponent<StatisticsManager>();
        unlocker = &scene.NewObject("Unlocker").AddComponent<StatisticsUnlocker>();
        // The position in the list is the zone number: zone 2 grants COMPLETE_ICE, for example,
        // and the last entry belongs to zone 4.
        unlocker->biomeUnlockList = {Achievement::COMPLETE_GRAZY, Achievement::COMPLETE_GRASS,
                                     Achievement::COMPLETE_ICE, Achievement::COMPLETE_DESERT,
                                     Achievement::COMPLETE_ALL};
        manager->AddBiomeStatisticListener(this,
                                           [this](std::span<const StatisticsManager::BiomeStats> stats) {
                                               // A span merely views memory owned by the manager,
                                               // so the numbers are copied out to remain valid
                                               // after the callback.
                                               counts.emplace_back(stats.begin(), stats.end());
                                           });
        scene.Step(0.016);
    }

    void InitializeSave() {
        SaveData& data = SaveManager::LoadSave();
        data.Initialize(slots);
    }

    TempFolder folder_;
    NoticeCapture notices_;
    host::Scene scene;
    std::vector<LevelSlot*> slots;
    StatisticsManager* manager = nullptr;
    StatisticsUnlocker* unlocker = nullptr;
    std::vector<std::vector<StatisticsManager::BiomeStats>> counts;
};

using Stats = StatisticsManager::BiomeStats;

TEST_F(BiomeCount, ACompleteBiomeGrantsItsAchievementAndAnEmptyOneCountsAsComplete) {
    LevelSlot& first = Slot(0);
    LevelSlot& a = Slot(2, {&first});
    LevelSlot& b = Slot(2, {&a});
    Slot(1, {&first});
    Slot(3, {&first}).info->complete = true;
    a.info->complete = b.info->complete = true;
    StartManagers();
    // Created before the save is initialised, because the first count, and with it the unlocks,
    // happens inside that call.
    RecordingAchievements achievements;

    InitializeSave();

    ASSERT_EQ(counts.size(), 1u);
    // Each pair is completed and total for one zone. Zone 0 has the unfinished root and zone 1 one
    // unfinished slot; a and b give zone 2 its 2 of 2, and zone 3 has 1 of 1. Zone 4 has no slots,
    // and its 0 of 0 grants COMPLETE_ALL.
    EXPECT_EQ(counts[0], (std::vector<Stats>{{0, 1}, {0, 1}, {2, 2}, {1, 1}, {0, 0}}));
    EXPECT_EQ(achievements.unlocked,
              (std::vector<Achievement>{Achievement::COMPLETE_ICE, Achievement::COMPLETE_DESERT,
                                        Achievement::COMPLETE_ALL}));
}

TEST_F(BiomeCount, ASlotWithTwoParentsIsCountedOnce) {
    LevelSlot& first = Slot(0);
    LevelSlot& left = Slot(1, {&first});
    LevelSlot& right = Slot(1, {&first});
    Slot(1, {&left, &right});
    StartManagers();

    InitializeSave();

    ASSERT_EQ(counts.size(), 1u);
    // Left, right and their common child make 3. Following both paths to the child without
    // remembering it would give 4.
    EXPECT_EQ(counts[0][1], (Stats{0, 3}));
}

TEST_F(BiomeCount, ThirtyOneSlotsAreCountedOverThreeFrames) {
    LevelSlot* previous = &Slot(4);
    // The slots form a single chain of 31, so the count takes 15, 15 and then 1. The listener is
    // called once, after the last slot, and never with a partial result.
    for (int i = 1; i < 31; ++i)
        previous = &Slot(4, {previous});
    StartManagers();

    InitializeSave();
    EXPECT_TRUE(counts.empty()) << "15 counted in the frame of the initialisation";
    scene.Step(0.016);
    EXPECT_TRUE(counts.empty()) << "15 more in the next";
    scene.Step(0.016);

    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts[0][4], (Stats{0, 31}));
}

TEST_F(BiomeCount, LeavingALevelRecountsWithTheNewCompletion) {
    LevelSlot& first = Slot(0);
    StartManagers();
    InitializeSave();
    ASSERT_EQ(counts.back()[0], (Stats{0, 1}));

    first.MarkComplete(true);
    // The recount is finished within this call, as the small map fits into one frame's share, and
    // it adds a second entry to counts.
    manager->UpdateStatistics();

    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts.back()[0], (Stats{1, 1}));
}

// Without a root there is no count at all. This differs from a map with empty zones, where 0 of 0
// would grant an achievement.
TEST_F(BiomeCount, WithoutAFirstSlotNothingIsCountedOrGranted) {
    StartManagers();
    RecordingAchievements achievements;

    InitializeSave();

    EXPECT_TRUE(counts.empty());
    EXPECT_TRUE(achievements.unlocked.empty());
}

TEST_F(BiomeCount, ARuleGrantsItsAchievementEachTimeTheAmountAddedReachesTheThreshold) {
    Slot(0);
    auto rules = std::make_shared<StatisticsUnlockerRules>();
    rules->items = {{StatisticTypes::ID::MOVE, Achievement::BEGIN, 3},
                    {StatisticTypes::ID::EXTRA, Achievement::MYSTERY, 0}};
    // StartManagers is not used here, because the rules have to be in place before the first frame
    // runs.
    manager = &scene.NewObject("Statistics").AddComponent<StatisticsManager>();
    unlocker = &scene.NewObject("Unlocker").AddComponent<StatisticsUnlocker>();
    unlocker->unlockerRules = rules;
    scene.Step(0.016);
    InitializeSave();
    // Created after the initialisation, so unlocks from the first count cannot mix with those of
    // the rules.
    RecordingAchievements achievements;

    manager->IncrementStatistic("MOVE", 3);
    EXPECT_EQ(manager->GetStatistic("MOVE"), 3);
    manager->IncrementStatistic("MOVE", 3);
    EXPECT_EQ(manager->GetStatistic("MOVE"), 6);
    // The additions of 3 and 3 each grant BEGIN. The last 2 stays below the threshold of 3 and
    // grants nothing, although the total is now 8. The EXTRA rule grants nothing even with a
    // threshold of 0; that statistic has no key.
    manager->IncrementStatistic("MOVE", 2);

    EXPECT_EQ(achievements.unlocked, (std::vector<Achievement>{Achievement::BEGIN, Achievement::BEGIN}));
    EXPECT_EQ(SaveManager::SaveData()->statistics->GetStatistic("MOVE"), 8)
        << "the save record's own counters";
}

}  // namespace
}  // namespace annelid::testing
