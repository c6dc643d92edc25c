#include <gtest/gtest.h>

#include "host/core/event_list.h"
#include "host/core/multicast.h"
#include "host/core/ordered.h"
#include "host/core/registry.h"
#include "host/core/scene.h"

namespace annelid::testing {
namespace {

using namespace host;

TEST(MulticastTest, CallsInOrderWithDuplicatesAndRemovesTheFirstMatch) {
    Multicast<int> event;
    std::vector<std::string> calls;
    int a = 0, b = 0;
    event.Add(&a, [&](int v) { calls.push_back("a" + std::to_string(v)); });
    event.Add(&b, [&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.Add(&a, [&](int v) { calls.push_back("a2-" + std::to_string(v)); });
    event(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2-1"}));
    calls.clear();
    // The address is the key, and two entries share it. Only the earlier one goes, so a2 stays
    // behind b.
    event.Remove(&a);
    event(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"b2", "a2-2"}));
}

TEST(MulticastTest, SubscribersChangingTheListWhileCalled) {
    Multicast<> event;
    std::vector<std::string> calls;
    int a = 0, b = 0, c = 0;
    event.Add(&a, [&] {
        calls.push_back("a");
        event.Remove(&b);                              // skipped this time
        event.Add(&c, [&] { calls.push_back("c"); });  // waits for the next call
    });
    event.Add(&b, [&] { calls.push_back("b"); });
    event();
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    calls.clear();
    // Needed before the second call: if a ran again it would subscribe c once more.
    event.Remove(&a);
    event();
    EXPECT_EQ(calls, (std::vector<std::string>{"c"}));
}

TEST(OrderedTest, SetAndMapIterateInInsertionOrder) {
    OrderedSet<int> set;
    // The second 1 is ignored and does not move the first.
    for (int v : {5, 1, 9, 1, 3})
        set.Add(v);
    set.Remove(9);
    EXPECT_EQ(set.Items(), (std::vector<int>{5, 1, 3}));
    EXPECT_TRUE(set.Contains(3));
    EXPECT_FALSE(set.Contains(9));

    OrderedMap<std::string, int> map;
    map["z"] = 1;
    map["a"] = 2;
    // Updating an existing key keeps its place, so z stays ahead of m and ends at 1 + 10 = 11.
    map["z"] += 10;
    map.Remove("a");
    map["m"] = 3;
    std::vector<std::pair<std::string, int>> items(map.begin(), map.end());
    EXPECT_EQ(items, (std::vector<std::pair<std::string, int>>{{"z", 11}, {"m", 3}}));
    ASSERT_NE(map.Find("m"), nullptr);
    EXPECT_EQ(*map.Find("m"), 3);
}

class Counter : public Component {
public:
    int count = 0;
    int last = 0;
    void Bump() { ++count; }
    void Set(int value) { last = value; }
    // Event calls find Bump and Set by the names given here, not by the C++ identifiers.
    static void Describe(ComponentFields<Counter>& f) {
        f.Field("count", &Counter::count).Method("Bump", &Counter::Bump).Method("Set", &Counter::Set);
    }
};

TEST(EventListTest, InvokesAuthoredCallsAndSkipsMissingTargets) {
    ComponentRegistry registry;
    registry.Add<Counter>("Counter");
    Scene scene(&registry);
    GameObject& go = scene.NewObject("target");
    Counter& counter = go.AddComponent<Counter>();
    EventList list;
    // The first two entries are valid; the rest fail on the method, the component and the object
    // in turn. None of them may crash or change the counter, so the final count is 1.
    list.calls = {{&go, "Counter", "Bump", {}},
                  {&go, "Counter", "Set", FieldValue(7)},
                  {&go, "Counter", "NoSuchMethod", {}},
                  {&go, "Missing", "Bump", {}},
                  {nullptr, "Counter", "Bump", {}}};
    list.Invoke();
    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(counter.last, 7);
}

}  // namespace
}  // namespace annelid::testing
