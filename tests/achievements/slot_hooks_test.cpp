#include <gtest/gtest.h>

#include "achievements/achievement_android_controller.h"
#include "achievements/register_achievement_components.h"
#include "achievements/slot_achievement_hooks.h"
#include "achievements_fixture.h"
#include "flow/game_flow/register_game_flow_components.h"
#include "host/core/registry.h"
#include "progression/level_slot.h"
#include "progression/register_progression_components.h"
#include "progression/world_graph.h"

namespace annelid::testing {
namespace {

TEST_F(AchievementsTest, SlotHooksUnlockOnlyWhenTheLevelIsCompletedByPlay) {
    host::Scene& scene = StartManager();
    host::GameObject& object = scene.NewObject("Slot");
    LevelSlot& slot = object.AddComponent<LevelSlot>();
    // The operator is added first, yet its unlock is expected second. LevelUnlock hooks in at
    // creation and the operator on the frame stepped below, so the order of hooking decides.
    object.AddComponent<LevelSlotOperatorAchievement>().id = Achievement::FIND_GRASS;
    object.AddComponent<LevelUnlock>().ID = Achievement::BEGIN;
    scene.Step(0.016);
    // Registered after the first frame, so the manager's initialised event stays out of the
    // record.
    RecordingListener listener;

    slot.MarkComplete(false);
    EXPECT_TRUE(listener.events.empty()) << "a restored completion unlocks nothing";

    slot.MarkComplete(true);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"unlock BEGIN", "unlock FIND_GRASS"}))
        << "the creation hook runs before the first-frame operator";
}

TEST(AchievementServiceIds, MapBothWays) {
    for (int32_t value = 0; value < kAchievementCount; ++value) {
        const auto id = static_cast<Achievement>(value);
        const std::optional<std::string_view> service = AchievementAndroidController::ServiceId(id);
        ASSERT_TRUE(service) << AchievementName(id);
        EXPECT_EQ(AchievementAndroidController::FromServiceId(*service), id);
    }
    // These two have service ids that differ from their own names. COMPLETE_ALL goes out as
    // COMPLETE_NORTH, so the text COMPLETE_ALL must not map back to anything.
    EXPECT_EQ(AchievementAndroidController::ServiceId(Achievement::COMPLETE_GRAZY), "COMPLETE_BUTTERFLY");
    EXPECT_EQ(AchievementAndroidController::ServiceId(Achievement::COMPLETE_ALL), "COMPLETE_NORTH");
    EXPECT_EQ(AchievementAndroidController::FromServiceId("COMPLETE_ALL"), std::nullopt);
}

// The shipped world names hooks by type (achievements, cut-scenes); every one must exist with the fields it
// is given.
TEST(WorldContent, TheShippedWorldInstantiatesWithItsHooks) {
    host::LoadErrors errors;
    std::optional<WorldGraph> graph =
        LoadWorldGraph(std::filesystem::path(ANNELID_CONTENT_DIR) / "world.json",
                       std::filesystem::path(ANNELID_CONTENT_DIR) / "levels", errors);
    ASSERT_TRUE(graph) << errors.ToString();
    host::ComponentRegistry registry;
    RegisterProgressionComponents(registry);
    RegisterAchievementComponents(registry);
    RegisterGameFlowComponents(registry);  // the cut-scene hooks
    host::Scene scene(&registry);

    EXPECT_EQ(scene.CheckTemplate(WorldTemplate(*graph)), "");
}

}  // namespace
}  // namespace annelid::testing
