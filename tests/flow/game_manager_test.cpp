#include <gtest/gtest.h>

#include <cmath>

#include "achievements/achievement_manager.h"
#include "flow/game_flow_fixture.h"
#include "persistence/statistics_manager.h"
#include "world/world_holder.h"

namespace annelid::testing {
namespace {

constexpr int32_t kFirst = 101;
constexpr int32_t kSecond = 102;

TEST_F(GameFlowTest, AFreshStartPlaysTheIntroOnceAndStoresIt) {
    Start();
    EXPECT_EQ(scenesStarted, std::vector<std::string>{"intro"});
    SaveData stored = OnDisk();
    EXPECT_TRUE(stored.initialized);
    EXPECT_TRUE(stored.firstAnimation);
    EXPECT_EQ(stored.currentLevel, kNoLevel);
    ASSERT_TRUE(SkipToIdle());
    EXPECT_FALSE(world->flow().Loadedlevel());

    Start();
    ASSERT_TRUE(SkipToIdle());
    EXPECT_EQ(scenesStarted, std::vector<std::string>{"intro"}) << "the intro plays on the first start only";
}

TEST_F(GameFlowTest, ALevelInProgressIsResumedAtOnceBehindAnInstantCover) {
    Start();
    ASSERT_TRUE(SkipToIdle());
    ASSERT_TRUE(ChooseAndPlay(kFirst));
    EXPECT_EQ(OnDisk().currentLevel, kFirst);
    world.reset();  // the game is closed in the middle of the level

    Start();
    EXPECT_TRUE(world->flow().isLoading);
    EXPECT_TRUE(world->flow().Loadedlevel());
    EXPECT_FLOAT_EQ(world->camera()->transition->f, 1.0f) << "covered at once";
    RunUntil([] { return false; }, 0.4);
    EXPECT_TRUE(world->flow().isLoading) << "still covered for half a second";
    ASSERT_TRUE(RunUntil([&] { return world->Playing(); }, 1.5));
    EXPECT_EQ(world->selection().CurrentSlot(), world->FindSlot(kFirst));
    EXPECT_TRUE(scenesStarted.size() == 1) << "no scene and no map transition on a resume";
}

TEST_F(GameFlowTest, ASaveWithoutALevelTurnsTheMapToTheFirstOpenSlot) {
    Start();
    ASSERT_TRUE(SkipToIdle());
    WinSlot(kFirst);

    Open();
    const host::Vec3 where(0.0f, 0.0f, -5.0f);
    for (LevelSlot* slot : world->scene().FindAll<LevelSlot>(true)) {
        if (slot->ID == kSecond)
            slot->transform().SetPosition(where);
    }
    world->Frame();
    EXPECT_FALSE(world->flow().Loadedlevel());
    EXPECT_FALSE(world->selection().Processing()) << "no choosing until the map is uncovered";
    EXPECT_FLOAT_EQ(world->camera()->transition->f, 1.0f);
    ASSERT_TRUE(RunUntil([&] { return world->selection().Processing(); }, 1.5));
    EXPECT_FLOAT_EQ(world->camera()->transition->f, 0.0f);
    const host::Vec3 seenFrom = glm::normalize(world->camera()->cameraOrbit->CameraPosition());
    EXPECT_GT(glm::dot(seenFrom, glm::normalize(where)), 0.9f) << "the open slot faces the camera";
}

TEST_F(GameFlowTest, ChoosingTwiceQuicklyOrLeavingDuringTheLoadHasNoEffect) {
    Start();
    ASSERT_TRUE(SkipToIdle());
    SaveWrites writes;
    LevelSlot* first = world->FindSlot(kFirst);
    world->flow().LoadLevel(first);
    world->Frame();
    world->flow().LoadLevel(first);
    world->flow().UnloadLevel(false);
    ASSERT_TRUE(RunUntil([&] { return world->Playing(); }, 3.0));
    EXPECT_EQ(world->scene().FindAll<WorldHolder>().size(), 1u) << "one level built";
    EXPECT_EQ(writes.count, 1) << "one save, as the level was accepted";
    EXPECT_TRUE(world->flow().Loadedlevel());
}

TEST_F(GameFlowTest, AWinCompletesTheSlotOpensItsChildTurnsTheMapAndSavesOnce) {
    Start();
    ASSERT_TRUE(SkipToIdle());
    ASSERT_TRUE(ChooseAndPlay(kFirst));
    SaveWrites writes;
    Play(SolutionOf(kFirst));
    ASSERT_TRUE(BackOnMap());
    EXPECT_EQ(writes.count, 1);
    EXPECT_TRUE(world->FindSlot(kFirst)->info->complete);
    EXPECT_TRUE(world->FindSlot(kSecond)->info->unlocked);
    EXPECT_TRUE(AchievementManager::IsUnlocked(Achievement::BEGIN)) << "the slot's completion hook ran";
    SaveData stored = OnDisk();
    EXPECT_EQ(stored.currentLevel, kNoLevel);
    ASSERT_TRUE(stored.level);
    EXPECT_TRUE((*stored.level->Find(kFirst))->complete);
    EXPECT_TRUE((*stored.level->Find(kSecond))->unlocked);
    ASSERT_EQ(levelsEnded.size(), 1u);
    EXPECT_TRUE(levelsEnded[0].won);
    EXPECT_EQ(levelsEnded[0].moves, static_cast<int>(SolutionOf(kFirst).size()));
}

TEST_F(GameFlowTest, LeavingWithoutAWinChangesNoSlotButStillSaves) {
    Start();
    ASSERT_TRUE(SkipToIdle());
    ASSERT_TRUE(ChooseAndPlay(kFirst));
    SaveWrites writes;
    world->manager().MarkExitLevel();
    ASSERT_TRUE(BackOnMap());
    EXPECT_EQ(writes.count, 1);
    EXPECT_FALSE(world->FindSlot(kFirst)->info->complete);
    EXPECT_FALSE(world->FindSlot(kSecond)->info->unlocked);
    EXPECT_EQ(OnDisk().currentLevel, kNoLevel);
    ASSERT_EQ(levelsEnded.size(), 1u);
    EXPECT_FALSE(levelsEnded[0].won);
}

TEST_F(GameFlowTest, RestartingProgressKeepsOrClearsStatisticsAndAchievements) {
    Start();
    ASSERT_TRUE(SkipToIdle());
    WinSlot(kFirst);
    const int32_t moves = StatisticsManager::instance->GetStatistic("MOVE");
    ASSERT_GT(moves, 0);

    world->flow().RestartProgress(false);
    EXPECT_EQ(scenesStarted.size(), 2u) << "the intro plays again";
    ASSERT_TRUE(SkipToIdle());
    EXPECT_FALSE(world->FindSlot(kFirst)->info->complete);
    EXPECT_FALSE(world->FindSlot(kSecond)->info->unlocked);
    EXPECT_EQ(StatisticsManager::instance->GetStatistic("MOVE"), moves);
    EXPECT_TRUE(AchievementManager::IsUnlocked(Achievement::BEGIN));
    EXPECT_EQ(*OnDisk().keybindings, KeyboardInputKeys::GetDefault());

    world->flow().RestartProgress(true);
    ASSERT_TRUE(SkipToIdle());
    EXPECT_EQ(StatisticsManager::instance->GetStatistic("MOVE"), 0);
    EXPECT_FALSE(AchievementManager::IsUnlocked(Achievement::BEGIN));
    EXPECT_FALSE(OnDisk().statistics->stats.Find("MOVE"));
}

TEST_F(GameFlowTest, EveryMoveCountsButUndoAndRestartDoNot) {
    Start();
    ASSERT_TRUE(SkipToIdle());
    ASSERT_TRUE(ChooseAndPlay(kFirst));
    Play("R");
    world->game().PlayInput(MoveInput::Undo, 5.0);
    Play("RR");
    world->game().PlayInput(MoveInput::Restart, 5.0);
    Play("R");
    EXPECT_EQ(StatisticsManager::instance->GetStatistic("MOVE"), 4);
}

TEST_F(GameFlowTest, EnteringAndLeavingALevelFollowsTheStateTable) {
    Start();
    ASSERT_TRUE(SkipToIdle());
    std::vector<FlowState> seen = {State()};
    auto note = [&] {
        if (seen.back() != State())
            seen.push_back(State());
    };
    ASSERT_TRUE(Choose(kFirst));
    note();
    RunUntil([&] {
        note();
        return world->Playing() && world->manager().TurnOver();
    });
    world->manager().MarkExitLevel();
    RunUntil([&] {
        note();
        return !world->flow().Loadedlevel() && world->Idle();
    });
    using enum GameState;
    const std::vector<FlowState> table = {
        {Menu, UIState::Disabled, false, InputMode::Alt, false},     // world map, no menu
        {Menu, UIState::Disabled, true, InputMode::Alt, false},      // load accepted, screen covering
        {Level, UIState::Disabled, true, InputMode::Alt, false},     // level object built
        {Level, UIState::Disabled, false, InputMode::Normal, true},  // level ready
        {Level, UIState::Disabled, true, InputMode::Alt, false},     // unload accepted
        {Menu, UIState::Disabled, true, InputMode::Alt, false},      // level destroyed
        {Menu, UIState::Disabled, false, InputMode::Alt, false},     // map ready again
    };
    EXPECT_EQ(seen, table);
}

TEST_F(GameFlowTest, ADamagedSaveIsKeptAsideThePlayerIsToldOnceAndPlayGoesOn) {
    folder.Write(SaveManager::kFileName, "not a save at all");
    Start();
    ASSERT_TRUE(SkipToIdle());
    EXPECT_EQ(notices.log.size(), 1u);
    bool keptAside = false;
    for (const std::string& name : folder.Names())
        keptAside = keptAside || name.rfind("save.sv.damaged-", 0) == 0;
    EXPECT_TRUE(keptAside);
    EXPECT_EQ(scenesStarted, std::vector<std::string>{"intro"}) << "a new record starts from the intro";
    EXPECT_TRUE(ChooseAndPlay(kFirst));
}

TEST_F(GameFlowTest, UnlockingAllLevelsShowsThemCompleteAtOnceButSavesNothingByItself) {
    Start();
    ASSERT_TRUE(SkipToIdle());
    SaveWrites writes;
    world->flow().UnlockAllLevels();
    for (LevelSlot* slot : world->flow().levelSlots) {
        EXPECT_TRUE(slot->info->complete) << slot->ID;
        EXPECT_TRUE(slot->info->unlocked) << slot->ID;
    }
    EXPECT_EQ(writes.count, 0);
    Start();
    ASSERT_TRUE(SkipToIdle());
    EXPECT_FALSE(world->FindSlot(kSecond)->info->unlocked) << "lost with the run that made it";
}

}  // namespace
}  // namespace annelid::testing
