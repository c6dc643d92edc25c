#include "progression/unlock_rule.h"

#include <gtest/gtest.h>

#include "slot_fixture.h"

namespace annelid::testing {
namespace {

struct UnlockCase {
    const char* name;
    int parents;
    int complete;
    bool mustUnlockAll;
    bool opens;
};

// gtest finds this by the argument's type and prints the row's name instead of its raw bytes.
void PrintTo(const UnlockCase& c, std::ostream* out) {
    *out << c.name;
}

class UnlockRule : public ::testing::TestWithParam<UnlockCase> {};

// The rule as a table, and the same table played on real slots: a child with
// `parents` parents of which `complete` are marked complete by play.
TEST_P(UnlockRule, OpensTheChildOnlyWhenItsParentsAllow) {
    const UnlockCase& c = GetParam();
    EXPECT_EQ(ParentsAllowUnlock(c.parents, c.complete, c.mustUnlockAll), c.opens);

    SlotGraph graph;
    std::vector<LevelSlot*> parents;
    for (int i = 0; i < c.parents; ++i)
        parents.push_back(&graph.Add(i + 1));
    LevelSlot& child = graph.AddChildOf(100, parents, c.mustUnlockAll);
    for (int i = 0; i < c.complete; ++i)
        parents[static_cast<size_t>(i)]->MarkComplete(true);
    if (c.parents == 0)
        child.CheckUnlock();
    EXPECT_EQ(child.info->unlocked, c.opens);
}

INSTANTIATE_TEST_SUITE_P(Table, UnlockRule,
                         ::testing::Values(UnlockCase{"NoParentsAny", 0, 0, false, true},
                                           UnlockCase{"NoParentsAll", 0, 0, true, true},
                                           UnlockCase{"NoneCompleteAny", 2, 0, false, false},
                                           UnlockCase{"NoneCompleteAll", 2, 0, true, false},
                                           UnlockCase{"SingleParentComplete", 1, 1, false, true},
                                           UnlockCase{"SingleParentCompleteAll", 1, 1, true, true},
                                           UnlockCase{"OneOfTwoAny", 2, 1, false, true},
                                           UnlockCase{"OneOfTwoAll", 2, 1, true, false},
                                           UnlockCase{"TwoOfThreeAll", 3, 2, true, false},
                                           UnlockCase{"AllOfThreeAll", 3, 3, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UnlockCheck, NeverLocksAnOpenSlotAgain) {
    SlotGraph graph;
    LevelSlot& a = graph.Add(1);
    LevelSlot& b = graph.Add(2);
    LevelSlot& child = graph.AddChildOf(3, {&a, &b}, true);
    child.info->unlocked = true;

    a.MarkComplete(true);

    EXPECT_TRUE(child.info->unlocked);
}

}  // namespace
}  // namespace annelid::testing
