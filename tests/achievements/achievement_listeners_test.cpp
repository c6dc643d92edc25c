#include <gtest/gtest.h>

#include "achievements/achievement_active_listener.h"
#include "achievements/achievement_listener_debug.h"
#include "achievements/achievement_multi_listener.h"
#include "achievements/achievement_myst_listener.h"
#include "achievements_fixture.h"
#include "progression/level_slot.h"

namespace annelid::testing {
namespace {

TEST_F(AchievementsTest, ActiveListenerShowsItsObjectOnceTheAchievementIsReached) {
    host::Scene& scene = StartManager();
    auto& listener = scene.NewObject("Statue").AddComponent<AchievementActiveListener>();
    listener.id = Achievement::FIND_GRASS;
    host::GameObject& statue = listener.gameObject();
    EXPECT_FALSE(statue.ActiveSelf()) << "hidden from creation";

    scene.Step(0.016);
    EXPECT_FALSE(statue.ActiveSelf());

    AchievementManager::Unlock(Achievement::FIND_ICE);
    EXPECT_FALSE(statue.ActiveSelf());
    AchievementManager::Unlock(Achievement::FIND_GRASS);
    EXPECT_TRUE(statue.ActiveSelf());

    AchievementManager::Reset();
    EXPECT_FALSE(statue.ActiveSelf()) << "reset shows the cleared state";
}

TEST_F(AchievementsTest, ActiveListenerShowsAnAchievementOfAnEarlierRunOnTheFirstFrame) {
    StartManager();
    AchievementManager::Unlock(Achievement::ESCAPE_PLANET);

    // The second manager loads from the same data folder and stands for the next run. No unlock
    // follows the listener's creation, so it has to ask for the state on its first frame.
    host::Scene& scene = StartManager();
    auto& listener = scene.NewObject("Rocket").AddComponent<AchievementActiveListener>();
    listener.id = Achievement::ESCAPE_PLANET;
    scene.Step(0.016);

    EXPECT_TRUE(listener.gameObject().ActiveSelf());
}

TEST(AchievementMultiListenerIndex, SpreadsTheUnlockedCountOverTheLooks) {
    struct Case {
        int unlocked, achievements, looks, index;
    };
    // The expected indices equal unlocked * (looks - 1) / achievements with halves going up: 1 of
    // 4 over 3 looks is 0.5 and gives 1, 3 of 4 is 1.5 and gives 2. With no achievements at all
    // the index is 0, so nothing may be divided by that zero.
    const Case cases[] = {
        {0, 3, 4, 0}, {1, 3, 4, 1}, {2, 3, 4, 2}, {3, 3, 4, 3}, {0, 2, 2, 0}, {1, 2, 2, 1},
        {2, 2, 2, 1}, {1, 4, 3, 1}, {2, 4, 3, 1}, {3, 4, 3, 2}, {0, 0, 3, 0}, {1, 1, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AchievementMultiListener::RepresentationIndex(c.unlocked, c.achievements, c.looks), c.index)
            << c.unlocked << " of " << c.achievements << " over " << c.looks << " looks";
    }
}

TEST_F(AchievementsTest, MultiListenerReplacesItsLookAsAchievementsArrive) {
    host::Scene& scene = StartManager();
    std::vector<host::ObjectTemplate> looks(4);
    for (size_t i = 0; i < looks.size(); ++i) {
        looks[i].name = looks[i].root.name = "Look " + std::to_string(i);
        // An offset in the template makes the later check meaningful: the shown child must sit at
        // local zero whatever position its template carries.
        looks[i].root.position = host::Vec3(5.0f);
    }
    auto& listener = scene.NewObject("Shrine").AddComponent<AchievementMultiListener>();
    listener.achievements = {Achievement::FIND_GRASS, Achievement::FIND_ICE, Achievement::FIND_ALL};
    // The listener is given pointers into the vector, so looks must not grow while the scene still
    // uses them.
    for (const host::ObjectTemplate& look : looks)
        listener.representations.push_back(&look);
    auto shown = [&] {
        scene.Step(0.016);  // earlier looks go at the end of the frame
        std::vector<std::string> names;
        for (host::Transform* child : listener.transform().Children())
            names.push_back(child->gameObject().Name());
        return names;
    };

    EXPECT_EQ(shown(), (std::vector<std::string>{"Look 0"}));
    EXPECT_EQ(listener.transform().GetChild(0)->LocalPosition(), host::Vec3(0.0f));
    // BEGIN is not on the listener's list, so it must not count towards the next look.
    AchievementManager::Unlock(Achievement::BEGIN);
    EXPECT_EQ(shown(), (std::vector<std::string>{"Look 0"}));
    AchievementManager::Unlock(Achievement::FIND_ICE);
    EXPECT_EQ(shown(), (std::vector<std::string>{"Look 1"}));
    // Both unlocks fall between two frames, taking the count from 1 to 3, so look 2 must not be
    // left beside look 3.
    AchievementManager::Unlock(Achievement::FIND_GRASS);
    AchievementManager::Unlock(Achievement::FIND_ALL);
    EXPECT_EQ(shown(), (std::vector<std::string>{"Look 3"}));
}

class MystSlot : public AchievementsTest {
protected:
    MystSlot() : scene(StartManager()) {
        host::GameObject& object = scene.NewObject("Slot");
        slot = &object.AddComponent<LevelSlot>();
        // The slot starts unlocked, so finding it locked later can only be the listener's doing.
        slot->info->unlocked = true;
        // Inactive until wired, so the listener meets its slot at creation.
        object.SetActive(false);
        listener = &object.AddComponent<AchievementMystListener>();
        listener->id = Achievement::FIND_ALL;
        listener->levelSlot = slot;
    }

    host::Scene& scene;
    LevelSlot* slot = nullptr;
    AchievementMystListener* listener = nullptr;
};

TEST_F(MystSlot, HoldsTheSlotLockedUntilTheAchievement) {
    slot->gameObject().SetActive(true);
    EXPECT_FALSE(slot->info->unlocked) << "locked at creation";
    scene.Step(0.016);
    EXPECT_FALSE(slot->info->unlocked);

    AchievementManager::Unlock(Achievement::FIND_ICE);
    EXPECT_FALSE(slot->info->unlocked);
    AchievementManager::Unlock(Achievement::FIND_ALL);
    EXPECT_TRUE(slot->info->unlocked);
}

TEST_F(MystSlot, ACompleteSlotStaysOpenWithoutTheAchievement) {
    // Completion is set while the object is still inactive, so the listener already finds it when
    // activation creates it.
    slot->info->complete = true;
    slot->gameObject().SetActive(true);
    scene.Step(0.016);

    EXPECT_TRUE(slot->info->unlocked);
    AchievementManager::Reset();
    EXPECT_TRUE(slot->info->unlocked);
}

TEST_F(AchievementsTest, DebugListenerLogsInitialisationAndUnlocks) {
    host::Scene& scene = StartManager();
    scene.NewObject("Debug").AddComponent<AchievementListenerDebug>();
    scene.Step(0.016);  // it registers on its first frame, with the manager's own first frame
    AchievementManager::Unlock(Achievement::COMPLETE_ICE);
    // The one initialised line expected below comes after the unlock, so it is this reset that is
    // logged and not the manager's first frame.
    AchievementManager::Reset();

    EXPECT_EQ(notices.log, (std::vector<std::string>{"UNLOCKED COMPLETE_ICE", "Achievements Initialized"}));
}

}  // namespace
}  // namespace annelid::testing
