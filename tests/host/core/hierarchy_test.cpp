#include <gtest/gtest.h>

#include "host/core/scene.h"
#include "probe.h"

namespace annelid::testing {
namespace {

using namespace host;

class Marker : public Component {};
// Derives from Marker so that a lookup by the base type has to find it too.
class OtherMarker : public Marker {};

std::vector<std::string> Names(const std::vector<Marker*>& found) {
    std::vector<std::string> out;
    for (Marker* m : found)
        out.push_back(m->gameObject().Name());
    return out;
}

using Names_ = std::vector<std::string>;

class HierarchyTest : public ::testing::Test {
protected:
    // root
    //   a
    //     a1
    //   b (inactive)
    //     b1
    //   c
    // second
    void SetUp() override {
        root = &scene.NewObject("root");
        a = &scene.NewObject("a", &root->transform());
        a1 = &scene.NewObject("a1", &a->transform());
        b = &scene.NewObject("b", &root->transform());
        b1 = &scene.NewObject("b1", &b->transform());
        c = &scene.NewObject("c", &root->transform());
        second = &scene.NewObject("second");
        for (GameObject* go : {root, a, a1, b, b1, c, second})
            go->AddComponent<Marker>();
        // Switched off last, after the markers are in place. This leaves b1 active in itself but
        // inactive through its parent.
        b->SetActive(false);
    }
    ComponentRegistry registry;
    std::vector<std::string> log;  // outlives the scene, whose teardown still logs
    Scene scene{&registry};
    // Plain pointers to objects in the scene; they dangle once an object's destruction has been
    // carried out.
    GameObject *root, *a, *a1, *b, *b1, *c, *second;
};

TEST_F(HierarchyTest, LookupsFollowPreOrderAndSkipInactiveUnlessAsked) {
    EXPECT_EQ(Names(root->GetComponentsInChildren<Marker>()), (Names_{"root", "a", "a1", "c"}));
    EXPECT_EQ(Names(root->GetComponentsInChildren<Marker>(true)),
              (Names_{"root", "a", "a1", "b", "b1", "c"}));
    EXPECT_EQ(Names(scene.FindAll<Marker>()), (Names_{"root", "a", "a1", "c", "second"}));
    EXPECT_EQ(scene.FindFirst<Marker>()->gameObject().Name(), "root");
    // The search upwards starts at the object itself, so b1 finds its own marker before b's or the
    // root's.
    EXPECT_EQ(b1->GetComponentInParent<Marker>(true)->gameObject().Name(), "b1");
    EXPECT_FALSE(b1->ActiveInHierarchy());
    EXPECT_TRUE(b1->ActiveSelf());
}

TEST_F(HierarchyTest, SiblingIndexChangesTheOrder) {
    c->transform().SetSiblingIndex(0);
    // Top-level objects have a sibling order too, and FindAll follows it: second now comes before
    // root and its whole subtree.
    second->transform().SetAsFirstSibling();
    EXPECT_EQ(Names(scene.FindAll<Marker>(true)), (Names_{"second", "root", "c", "a", "a1", "b", "b1"}));
    EXPECT_EQ(c->transform().GetSiblingIndex(), 0);
    EXPECT_EQ(root->transform().GetChild(2), &b->transform());
}

TEST_F(HierarchyTest, InterfaceLookupsFindDerivedComponentsInParents) {
    a->AddComponent<OtherMarker>();
    // a1 carries a plain Marker, which does not match, so the search goes on to its parent.
    EXPECT_EQ(a1->GetComponentInParent<OtherMarker>(), a->GetComponent<OtherMarker>());
    EXPECT_EQ(a->GetComponents<Marker>().size(), 2u);  // a base-type lookup sees both
    EXPECT_EQ(root->GetComponentInChildren<OtherMarker>(), a->GetComponent<OtherMarker>());
}

TEST_F(HierarchyTest, ReparentingKeepsOrSetsTheWorldPlacement) {
    a->transform().SetPosition({1, 0, 0});
    c->transform().SetPosition({0, 0, 5});
    c->transform().SetRotation(Euler(0, 90, 0));
    a1->transform().SetLocalPosition({0, 0, 1});
    Vec3 before = a1->transform().Position();

    // With true the world position stays and the local one is recalculated, since c is both moved
    // and turned.
    a1->transform().SetParent(&c->transform(), true);
    EXPECT_NEAR(glm::distance(a1->transform().Position(), before), 0.0f, 1e-5f);

    // With false the local position stays as it is and the object moves in the world. As a is not
    // rotated, the result is its position plus that local offset.
    a1->transform().SetParent(&a->transform(), false);
    EXPECT_NEAR(glm::distance(a1->transform().Position(), Vec3(1, 0, 0) + a1->transform().LocalPosition()),
                0.0f, 1e-5f);

    // A forward of +z turned by +90 about y points along +x; points convert both ways.
    EXPECT_NEAR(glm::distance(c->transform().Forward(), Vec3(1, 0, 0)), 0.0f, 1e-5f);
    // The turn takes (0, 0, 1) to (1, 0, 0), and c's own position adds (0, 0, 5).
    Vec3 world = c->transform().TransformPoint({0, 0, 1});
    EXPECT_NEAR(glm::distance(world, Vec3(1, 0, 5)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(c->transform().InverseTransformPoint(world), Vec3(0, 0, 1)), 0.0f, 1e-5f);
}

TEST_F(HierarchyTest, ParentingUnderAnInactiveObjectDeactivatesAndRefusesLoops) {
    // The probe types are registered in the one test of this class that uses them.
    RegisterProbes(registry);
    AddProbe(*c, log, "c");
    c->transform().SetParent(&b->transform());
    EXPECT_FALSE(c->ActiveInHierarchy());
    EXPECT_EQ(log.back(), "c.OnDisable");
    // Accepting this would make the root its own ancestor, and walks up or down the tree would
    // never end.
    root->transform().SetParent(&a1->transform());  // a1 is below root: refused
    EXPECT_EQ(root->transform().Parent(), nullptr);
}

TEST_F(HierarchyTest, WeakReferencesSeeDestruction) {
    Ref<Marker> marker(a1->GetComponent<Marker>());
    Ref<GameObject> object(a);
    // Takes a1 along as a child, which is why the reference to its marker dies as well.
    scene.Destroy(*a);
    EXPECT_TRUE(marker.Alive());  // still there until the end of the frame
    scene.Step(0.01);
    EXPECT_FALSE(marker.Alive());
    EXPECT_FALSE(object.Alive());
    EXPECT_EQ(marker.Get(), nullptr);
    EXPECT_EQ(Names(root->GetComponentsInChildren<Marker>(true)), (Names_{"root", "b", "b1", "c"}));
}

}  // namespace
}  // namespace annelid::testing
