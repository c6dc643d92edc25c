#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fake_look.h"
#include "world/entity_hooks.h"
#include "world/head.h"
#include "world/world.h"
#include "world/worm_start.h"
#include "world_fixture.h"

namespace annelid::testing {
namespace {

using host::Int2;

// Keeps each write in order instead of the last value, so a test can see the highlight go on and
// then off.
class FakeRenderer : public host::Component, public IRendererProperties {
public:
    void SetFloat(std::string_view property, float value) override { values.emplace_back(property, value); }
    std::vector<std::pair<std::string, float>> values;
};

class Pickups : public IHeadEvents {
public:
    void OnBodyPickup() override { ++count; }
    int count = 0;
};

class WormChain : public ::testing::Test, public SceneFixture {
protected:
    // Counts the head too. The cap makes a looped chain return 100 and fail its check instead of
    // hanging the test run.
    int Length(Head& head) {
        int n = 0;
        for (Worm* w = &head; w && n < 100; w = w->child)
            ++n;
        return n;
    }
};

TEST_F(WormChain, PickedUpBodyTakesTheTailCellAndStaysThereWhenTheHeadMoves) {
    Head& head = Make<Head>("H", {2, 2}, {1, 0});
    Body& body = Make<Body>("b", {3, 2}, {0, 1});
    Pickups pickups;
    head.AddHeadListener(pickups);

    // The head is its own tail here, so the body takes its cell (2, 2) and its facing (1, 0), and
    // the two overlap until the next move.
    EXPECT_TRUE(head.AppendBody(body, {1, 0}));
    EXPECT_EQ(body.position, Int2(2, 2));
    EXPECT_EQ(body.direction, Int2(1, 0));
    EXPECT_EQ(pickups.count, 1);

    // The body follows before the head steps, so it receives (2, 2), where it already stands. In
    // the opposite order it would land on (3, 2) with the head.
    head.MoveBody();
    head.position += Int2{1, 0};
    EXPECT_EQ(head.position, Int2(3, 2));
    EXPECT_EQ(body.position, Int2(2, 2));
    // A body already in the chain is refused, and the listener is not called a second time.
    EXPECT_FALSE(head.AppendBody(body, {1, 0}));
    EXPECT_EQ(pickups.count, 1);
}

TEST_F(WormChain, AppendedBodyFacesAlongTheChainBehindALongerWorm) {
    Head& head = Make<Head>("H", {4, 2}, {1, 0});
    Body& tail = Make<Body>("t", {3, 2}, {0, -1});
    Body& loose = Make<Body>("o", {5, 2}, {0, 1});
    head.AddBody(tail);
    head.AppendBody(loose, {1, 0});
    EXPECT_EQ(loose.position, Int2(3, 2));
    // The new body copies the facing of the tail, not the direction passed in.
    EXPECT_EQ(loose.direction, Int2(0, -1));

    Body& another = Make<Body>("o2", {5, 2}, {0, 1});
    loose.globalDir = true;
    head.AppendBody(another, {1, 0});
    // A tail with globalDir does not show the chain's course by its facing, so the difference
    // between its parent's cell and its own is used. Both stand on (3, 2) here, which makes that
    // (0, 0).
    EXPECT_EQ(another.direction, loose.parent->position - loose.position);
}

TEST_F(WormChain, BodyFollowsTheOldCellsOfTheSegmentsInFront) {
    Head& head = Make<Head>("H", {4, 2}, {1, 0});
    Body& b1 = Make<Body>("b1", {3, 2}, {1, 0});
    Body& b2 = Make<Body>("b2", {2, 2}, {1, 0});
    head.AddBody(b1);
    head.AddBody(b2);

    head.direction = {0, 1};
    head.MoveBody();
    head.position += head.direction;
    EXPECT_EQ(b2.position, Int2(3, 2));
    EXPECT_EQ(b2.direction, Int2(1, 0));
    EXPECT_EQ(b1.position, Int2(4, 2));
    // The head has turned already, but b1 faces along the step it just made, (4, 2) - (3, 2) = (1,
    // 0). The turn reaches it one move later.
    EXPECT_EQ(b1.direction, Int2(1, 0));

    head.MoveBody();
    EXPECT_EQ(b1.direction, Int2(0, 1));
}

TEST_F(WormChain, SegmentThatNeverTurnsKeepsItsFacing) {
    Head& head = Make<Head>("H", {4, 2}, {0, 1});
    Body& b = Make<Body>("b", {4, 1}, {-1, 0});
    b.globalDir = true;
    head.AddBody(b);
    head.MoveBody();
    EXPECT_EQ(b.position, Int2(4, 2));
    // The step from (4, 1) to (4, 2) would give (0, 1), but globalDir keeps the facing as it was.
    EXPECT_EQ(b.direction, Int2(-1, 0));
}

TEST_F(WormChain, MovingBackwardsRetracesTheChain) {
    Head& head = Make<Head>("H", {4, 2}, {1, 0});
    Body& b = Make<Body>("b", {3, 2}, {1, 0});
    head.AddBody(b);
    // Unlike MoveBody, this moves the head as well: it takes the body's cell (3, 2), and the body
    // backs up from there to (2, 2).
    head.MoveBodyBackwards({1, 0});
    EXPECT_EQ(head.position, Int2(3, 2));
    EXPECT_EQ(b.position, Int2(2, 2));
    EXPECT_EQ(b.direction, Int2(1, 0));
}

TEST_F(WormChain, BodyIsInUseOnlyWhileItHasAParent) {
    Head& head = Make<Head>("H", {4, 2});
    Body& b = Make<Body>("b", {3, 2});
    // The flag alone is not enough: InUse also wants a parent. A head needs none, as the checks on
    // it below show.
    b.inUse = true;
    EXPECT_FALSE(b.InUse());
    head.AddBody(b);
    EXPECT_TRUE(b.InUse());
    head.RemoveBody(b);
    EXPECT_FALSE(b.InUse());
    EXPECT_TRUE(head.InUse());
    EXPECT_TRUE(head.HasPower());
    EXPECT_FALSE(b.HasPower());
}

TEST_F(WormChain, JoiningLinksNumbersAndRecoloursTheBody) {
    Head& head = Make<Head>("H", {4, 2});
    head.id = 7;
    head.pickupMaterial = "worm_red";
    Body& b = Make<Body>("b", {3, 2});
    auto& look = b.gameObject().AddComponent<FakeLook>();
    std::vector<Worm*> parents;
    b.OnParent.Add([&](Worm* w) { parents.push_back(w); });

    EXPECT_EQ(head.AddBody(b), &head);
    EXPECT_EQ(b.parent, &head);
    EXPECT_EQ(head.child, &b);
    EXPECT_EQ(b.First(), &head);
    // Numbers run on along the chain from the head's id, here 7 + 1.
    EXPECT_EQ(b.id, 8);
    EXPECT_TRUE(b.inUse);
    EXPECT_EQ(look.material, "worm_red");
    EXPECT_EQ(parents, std::vector<Worm*>{&head});
    EXPECT_EQ(&head.GetLastBody(), &b);
    // With a body attached, the direction runs from the last body to its parent: (4, 2) - (3, 2) =
    // (1, 0). A lone head falls back on its facing.
    EXPECT_EQ(head.LastBodyDirection(), head.position - b.position);

    head.RemoveBody(b);
    // On leaving, the body shows the material it had before it joined.
    EXPECT_EQ(look.material, "");
    EXPECT_EQ(head.child, nullptr);
    EXPECT_EQ(b.parent, nullptr);
    EXPECT_EQ(&head.GetLastBody(), &head);
    EXPECT_EQ(head.LastBodyDirection(), head.direction);
}

TEST_F(WormChain, ParentCallbacksFollowTheLinks) {
    Head& head = Make<Head>("H", {4, 2});
    Body& b1 = Make<Body>("b1", {3, 2});
    Body& b2 = Make<Body>("b2", {2, 2});
    std::vector<Worm*> seen;
    b2.OnParent.Add([&](Worm* w) { seen.push_back(w); });
    head.AddBody(b1);
    b2.SetParent(b1);
    EXPECT_EQ(b1.child, &b2);
    EXPECT_EQ(b2.First(), &head);
    b2.RemoveParent();
    EXPECT_EQ(b1.child, nullptr);
    b1.SetChild(b2);
    b1.RemoveChild();
    EXPECT_EQ(b2.parent, nullptr);
    // OnParent passes the first segment of the chain, not the direct parent, which is b1 here.
    // RemoveParent reports null. RemoveChild cuts the link without a callback, so there is no
    // fourth entry.
    EXPECT_EQ(seen, (std::vector<Worm*>{&head, nullptr, &head}));
}

// A body listed twice, or under two heads, would otherwise link a loop or a fork
// and every walk along a chain would run forever.
TEST_F(WormChain, StartListCannotLinkALoopOrAFork) {
    host::GameObject& root = scene.NewObject("level");
    WormStart& start = root.AddComponent<WormStart>();
    Head& h1 = Make<Head>("H1", {1, 1});
    Head& h2 = Make<Head>("H2", {1, 3});
    Body& shared = Make<Body>("shared", {2, 1});
    Body& other = Make<Body>("other", {3, 1});
    // H1 takes "shared" once, skips its repeat and the null, and takes "other", which makes three
    // segments. H2 gets nothing, as its one body is already taken, and the entry without a head is
    // passed over.
    start.parts = {WormSetup{&h1, {&shared, &shared, nullptr, &other}}, WormSetup{&h2, {&shared}},
                   WormSetup{nullptr, {&other}}};
    start.Setup();
    EXPECT_EQ(Length(h1), 3);
    EXPECT_EQ(Length(h2), 1);
    EXPECT_EQ(h1.AddBody(h1), nullptr);
    EXPECT_EQ(Length(h1), 3);
}

// The start list joins each body at the tail as it is then, so a body that
// already leads segments of its own puts the next one behind the last of them.
TEST_F(WormChain, StartListJoinsBehindTheSegmentsABodyBrings) {
    host::GameObject& root = scene.NewObject("level");
    WormStart& start = root.AddComponent<WormStart>();
    Head& head = Make<Head>("H", {1, 1});
    Body& leader = Make<Body>("leader", {2, 1});
    Body& follower = Make<Body>("follower", {3, 1});
    Body& last = Make<Body>("last", {4, 1});
    leader.SetChild(follower);
    start.parts = {WormSetup{&head, {&leader, &last}}};
    start.Setup();
    EXPECT_EQ(head.child, &leader);
    EXPECT_EQ(leader.child, &follower);
    EXPECT_EQ(follower.child, &last);
    EXPECT_EQ(last.parent, &follower);
    EXPECT_EQ(last.id, follower.id + 1);
    EXPECT_EQ(Length(head), 4);
}

TEST_F(WormChain, SelectionHighlightsTheHeadAndTellsEverySegment) {
    Head& head = Make<Head>("H", {4, 2});
    Body& b = Make<Body>("b", {3, 2});
    head.AddBody(b);
    host::GameObject& model = scene.NewObject("model");
    auto& renderer = model.AddComponent<FakeRenderer>();
    // The highlight goes to the renderer on this separate object, not to one on the head itself.
    head.headRenderer = &model;
    std::vector<std::string> told;
    head.OnSelect.Add([&](bool s) { told.push_back(std::string("H") + (s ? "+" : "-")); });
    b.OnSelect.Add([&](bool s) { told.push_back(std::string("b") + (s ? "+" : "-")); });

    head.Select();
    EXPECT_TRUE(head.inUsage);
    head.Deselect();
    EXPECT_FALSE(head.inUsage);
    EXPECT_EQ(told, (std::vector<std::string>{"H+", "b+", "H-", "b-"}));
    EXPECT_EQ(renderer.values, (std::vector<std::pair<std::string, float>>{{"_SEL", 1.0f}, {"_SEL", 0.0f}}));
}

TEST_F(WormChain, HeadRegistersAndUnregistersItsWholeChain) {
    World world;
    world.SetTerrainDimensions(8, 8);
    Head& head = Make<Head>("H", {4, 2});
    Body& b1 = Make<Body>("b1", {3, 2});
    Body& b2 = Make<Body>("b2", {2, 2});
    head.AddBody(b1);
    head.AddBody(b2);
    head.AddToWorld(world);
    EXPECT_EQ(world.position.Count(), 3u);
    EXPECT_TRUE(world.IsRegistered(b2));
    // This clears just b1's own cell and leaves its links alone, so the head can still reach b2
    // when it unregisters the chain.
    b1.RemoveFromWorld(world);
    EXPECT_EQ(world.position.Count(), 2u);
    head.RemoveFromWorld(world);
    EXPECT_EQ(world.position.Count(), 0u);
}

TEST_F(WormChain, DestroyedSegmentIsCutOutOfItsChain) {
    Head& head = Make<Head>("H", {4, 2});
    Body& b1 = Make<Body>("b1", {3, 2});
    Body& b2 = Make<Body>("b2", {2, 2});
    head.AddBody(b1);
    head.AddBody(b2);
    host::Ref<Body> gone(&b1);
    b1.Destroy();
    // The links go at once, before the scene step. The chain is not closed over the gap: b2 is
    // left without a parent instead of moving up behind the head.
    EXPECT_EQ(head.child, nullptr);
    EXPECT_EQ(b2.parent, nullptr);
    scene.Step(0.0);
    EXPECT_FALSE(gone.Alive());
}

}  // namespace
}  // namespace annelid::testing
