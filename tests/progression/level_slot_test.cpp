#include <gtest/gtest.h>

#include "progression/level_slot_operator.h"
#include "slot_fixture.h"

namespace annelid::testing {
namespace {

class RecordingOperator : public LevelSlotOperator {
public:
    explicit RecordingOperator(std::vector<std::string>& calls) : calls_(calls) {}
    void OnComplete() override { calls_.push_back("operator"); }

private:
    // Held by reference so that the operator and the test's own hook write into one list, which
    // makes their order visible.
    std::vector<std::string>& calls_;
};

TEST(LevelSlotCompletion, HooksRunOnlyWhenCompletedByPlayOncePerCall) {
    SlotGraph graph;
    LevelSlot& slot = graph.Add(1);
    int hooked = 0;
    slot.OnComplete.Add(&hooked, [&] { ++hooked; });

    slot.MarkComplete(false);
    EXPECT_EQ(hooked, 0);
    EXPECT_TRUE(slot.info->complete);

    slot.MarkComplete(true);
    slot.MarkComplete(true);
    EXPECT_EQ(hooked, 2);
}

TEST(LevelSlotCompletion, OperatorSubscribesOnItsFirstFrameAfterCreationHooks) {
    SlotGraph graph;
    LevelSlot& slot = graph.Add(1);
    std::vector<std::string> calls;
    slot.gameObject().AddComponent<RecordingOperator>(calls);
    slot.OnComplete.Add(&calls, [&] { calls.push_back("creation hook"); });

    slot.MarkComplete(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"creation hook"}));

    graph.scene.Step(0.016);
    calls.clear();
    slot.MarkComplete(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"creation hook", "operator"}));
}

TEST(LevelSlotRestore, CompleteParentStoredWithLockedChildOpensTheChild) {
    SlotGraph graph;
    LevelSlot& parent = graph.Add(1);
    LevelSlot& child = graph.AddChildOf(2, {&parent});
    int hooked = 0;
    parent.OnComplete.Add(&hooked, [&] { ++hooked; });

    // The restore of the game start, slot by slot in scene order.
    const LevelSlotInfo stored[] = {{true, true}, {false, false}};
    for (size_t i = 0; i < graph.slots.size(); ++i) {
        LevelSlot& slot = *graph.slots[i];
        slot.Restore(stored[i]);
        slot.UpdateLockState();
        if (slot.info->complete)
            slot.MarkComplete(false);
    }

    EXPECT_TRUE(child.info->unlocked);
    EXPECT_FALSE(child.info->complete);
    EXPECT_EQ(hooked, 0);
}

TEST(LevelSlotRestore, KeepsAnUnlockedFlagAlreadySetAndTakesCompletion) {
    SlotGraph graph;
    LevelSlot& slot = graph.Add(1);
    slot.info->unlocked = true;
    slot.info->complete = true;

    slot.Restore({false, false});

    EXPECT_TRUE(slot.info->unlocked);
    EXPECT_FALSE(slot.info->complete);
}

TEST(LevelSlotReset, OnlyTheFirstSlotStaysOpen) {
    SlotGraph graph;
    LevelSlot& first = graph.Add(1);
    first.is_first = true;
    LevelSlot& other = graph.AddChildOf(2, {&first});
    for (LevelSlot* slot : graph.slots)
        *slot->info = {true, true};

    first.Reset();
    other.Reset();

    EXPECT_EQ(*first.info, (LevelSlotInfo{false, true}));
    EXPECT_EQ(*other.info, (LevelSlotInfo{false, false}));
}

struct LookCase {
    LevelSlotInfo info;
    bool incompleteShown;
    bool completeShown;
};

TEST(LevelSlotLooks, ShowTheStateAndKeepLockedSlotsAtFullSize) {
    const LookCase cases[] = {
        {{false, false}, false, false},
        {{true, false}, false, false},
        {{false, true}, true, false},
        {{true, true}, false, true},
    };
    for (const LookCase& c : cases) {
        SlotGraph graph;
        LevelSlot& slot = graph.Add(1);
        slot.complete_obj = &graph.scene.NewObject("complete", &slot.transform());
        slot.incomplete_obj = &graph.scene.NewObject("incomplete", &slot.transform());
        slot.transform().SetLocalScale(host::Vec3(0.0f));
        *slot.info = c.info;

        graph.scene.Step(0.016);

        SCOPED_TRACE(::testing::Message()
                     << "complete " << c.info.complete << ", unlocked " << c.info.unlocked);
        EXPECT_EQ(slot.incomplete_obj->ActiveSelf(), c.incompleteShown);
        EXPECT_EQ(slot.complete_obj->ActiveSelf(), c.completeShown);
        EXPECT_EQ(slot.transform().LocalScale(), host::Vec3(1.0f));
    }
}

TEST(LevelSlotLabel, ShowsTheLevelNumberWhenThereIsALabel) {
    SlotGraph graph;
    LevelSlot& slot = graph.Add(1);
    slot.levelNumber = 12;
    slot.UpdateLevelNumber();  // no label: nothing to do

    slot.textObj = &slot.gameObject().AddComponent<SlotLabel>();
    slot.UpdateLevelNumber();

    EXPECT_EQ(slot.textObj->text, "12");
}

TEST(LevelSlotEditing, ChildAndParentListsStayMirrored) {
    SlotGraph graph;
    LevelSlot& a = graph.Add(1);
    LevelSlot& b = graph.Add(2);
    LevelSlot& c = graph.Add(3);
    a.AddChild(b);
    a.AddChild(c);
    a.AddChild(b);

    EXPECT_TRUE(a.ContainsChild(c));
    EXPECT_EQ(b.parents, (std::vector<LevelSlot*>{&a, &a}));

    a.RemoveChild(b);
    EXPECT_EQ(a.childs, (std::vector<LevelSlot*>{&c, &b}));
    EXPECT_EQ(b.parents, (std::vector<LevelSlot*>{&a}));

    a.RemoveChilds();
    EXPECT_TRUE(a.childs.empty());
    EXPECT_TRUE(b.parents.empty());
    EXPECT_TRUE(c.parents.empty());
    EXPECT_FALSE(a.ContainsChild(c));
}

}  // namespace
}  // namespace annelid::testing
