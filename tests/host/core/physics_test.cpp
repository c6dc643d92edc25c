#include "host/core/physics.h"

#include <gtest/gtest.h>

#include "host/core/registry.h"
#include "host/core/scene.h"

namespace annelid::testing {
namespace {

using namespace host;

TEST(PhysicsTest, RaycastFindsTheNearestColliderInTheMask) {
    ComponentRegistry registry;
    RegisterCoreComponents(registry);
    Scene scene(&registry);
    auto box = [&](const char* name, Vec3 at, int layer) -> GameObject& {
        GameObject& go = scene.NewObject(name);
        go.transform().SetPosition(at);
        go.SetLayer(layer);
        go.AddComponent<BoxCollider>();
        return go;
    };
    // The farther box is created first, so returning the first match instead of the nearest would
    // fail.
    box("far", {0, 0, 10}, 0);
    GameObject& near = box("near", {0, 0, 5}, 0);
    box("ignored", {0, 0, 2}, 2);  // not in the default mask
    GameObject& sphere = scene.NewObject("sphere");
    sphere.transform().SetPosition({3, 0, 0});
    sphere.AddComponent<SphereCollider>();

    struct Case {
        Ray ray;
        uint32_t mask;
        const char* expected;  // nullptr for a miss
        float distance;
    };
    // A box centred at z = 5 is hit at 4.5, half its unit size nearer; the sphere at x = 3 is
    // likewise hit at 2.5. Distance is in world units: the direction of length 2 still gives 4.5,
    // not 2.25.
    std::vector<Case> cases = {
        {{{0, 0, 0}, {0, 0, 1}}, kDefaultRaycastLayers, "near", 4.5f},
        {{{0, 0, 0}, {0, 0, 1}}, kAllLayers, "ignored", 1.5f},
        {{{0, 0, 0}, {0, 0, 2}}, kDefaultRaycastLayers, "near", 4.5f},  // direction need not be unit length
        {{{0, 0, 0}, {0, 0, -1}}, kAllLayers, nullptr, 0},
        {{{0, 0, 0}, {1, 0, 0}}, kAllLayers, "sphere", 2.5f},
        {{{0, 5, 0}, {0, 0, 1}}, kAllLayers, nullptr, 0},
    };
    for (const Case& c : cases) {
        auto hit = Raycast(scene, c.ray, 1e30f, c.mask);
        if (!c.expected) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value()) << c.expected;
        EXPECT_EQ(hit->collider->gameObject().Name(), c.expected);
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    }
    near.SetActive(false);
    EXPECT_EQ(Raycast(scene, {{0, 0, 0}, {0, 0, 1}})->collider->gameObject().Name(), "far");
    // The nearer box is still inactive, and the far one begins at 10 - 0.5 = 9.5.
    EXPECT_FALSE(Raycast(scene, {{0, 0, 0}, {0, 0, 1}}, 5.0f).has_value());  // beyond the maximum distance
}

}  // namespace
}  // namespace annelid::testing
