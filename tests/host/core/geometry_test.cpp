#include "host/core/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace annelid::testing {
namespace {

using namespace host;

// The ray is written as origin, then direction; an expected value of nullopt means a miss.
struct RayCase {
    const char* what;
    Ray ray;
    std::optional<float> expected;
};

void ExpectHit(std::optional<float> actual, std::optional<float> expected, const char* what) {
    // Stops this helper before an empty optional is dereferenced. A fatal failure returns from the
    // helper alone, so the caller's remaining cases still run.
    ASSERT_EQ(actual.has_value(), expected.has_value()) << what;
    if (expected) {
        EXPECT_NEAR(*actual, *expected, 1e-4f) << what;
    }
}

TEST(IntersectRayBoxTest, AxisAlignedBox) {
    // Bounds take a centre and a full size, so this cube runs from -1 to 1 on each axis. A ray
    // from z = -5 meets it after 4, even with a direction of length 10.
    const Bounds unitCube{{0, 0, 0}, {2, 2, 2}};
    const RayCase cases[] = {
        {"straight in", {{0, 0, -5}, {0, 0, 1}}, 4.0f},
        {"unnormalised direction", {{0, 0, -5}, {0, 0, 10}}, 4.0f},
        {"diagonal", {{-3, -3, 0}, {1, 1, 0}}, std::sqrt(8.0f)},
        {"starting inside", {{0.5f, 0, 0}, {1, 0, 0}}, 0.0f},
        {"pointing away", {{0, 0, -5}, {0, 0, -1}}, std::nullopt},
        {"passing beside", {{3, 0, -5}, {0, 0, 1}}, std::nullopt},
        {"parallel to a face, outside", {{0, 1.5f, -5}, {0, 0, 1}}, std::nullopt},
        {"along a face", {{0, 1, -5}, {0, 0, 1}}, 4.0f},
        {"no direction", {{0, 0, -5}, {0, 0, 0}}, std::nullopt},
    };
    for (const auto& c : cases) {
        ExpectHit(IntersectRayBox(c.ray, Mat4(1.0f), unitCube), c.expected, c.what);
    }
}

TEST(IntersectRayBoxTest, OrientedScaledAndMovedBox) {
    // Local size 2 scaled to 6 along x, then turned so local x lies along world
    // z, then moved by (5, 0, 0): world x in [4, 6], z in [-3, 3].
    const Mat4 placement = TRS({5, 0, 0}, Euler(0, 90, 0), {3, 1, 1});
    const Bounds local{{0, 0, 0}, {2, 2, 2}};
    // From z = -10 to the face at -3 is 7, and from x = -10 to the face at 4 is 14. The ray at x =
    // 7.5 would hit if the rotation were ignored.
    const RayCase cases[] = {
        {"along world z", {{5, 0, -10}, {0, 0, 1}}, 7.0f},
        {"along world x", {{-10, 0, 0}, {1, 0, 0}}, 14.0f},
        {"from the far side", {{5, 0, 10}, {0, 0, -1}}, 7.0f},
        {"where only the unturned box would be", {{7.5f, 0, -10}, {0, 0, 1}}, std::nullopt},
        {"inside", {{5, 0, 2.5f}, {0, 1, 0}}, 0.0f},
    };
    for (const auto& c : cases) {
        ExpectHit(IntersectRayBox(c.ray, placement, local), c.expected, c.what);
    }
    const Bounds offCentre{{0, 0, 1}, {2, 2, 2}};  // local z in [0, 2] becomes world x in [0, 2]
    ExpectHit(IntersectRayBox({{-10, 0, 0}, {1, 0, 0}}, TRS({0, 0, 0}, Euler(0, 90, 0), Vec3(1)), offCentre),
              10.0f, "off-centre bounds turned");
}

TEST(IntersectRayBoxTest, FlattenedBoxIsNeverHit) {
    // A zero scale gives a matrix with no inverse, so the ray can't be carried into the box's
    // local space.
    const Mat4 flat = TRS({0, 0, 0}, Quat(1, 0, 0, 0), {1, 0, 1});
    EXPECT_FALSE(IntersectRayBox({{0, 5, 0}, {0, -1, 0}}, flat, {{0, 0, 0}, {2, 2, 2}}));
    Mat4 broken(1.0f);
    // A NaN entry must also end as a miss and not as a NaN distance.
    broken[0][0] = NAN;
    EXPECT_FALSE(IntersectRayBox({{0, 5, 0}, {0, -1, 0}}, broken, {{0, 0, 0}, {2, 2, 2}}));
}

TEST(IntersectRaySphereTest, Cases) {
    const Vec3 center(0, 0, 10);
    // With radius 2 the near side is at z = 8. The grazing ray at x = 2 touches at the height of
    // the centre, which is 10 away.
    const RayCase cases[] = {
        {"straight in", {{0, 0, 0}, {0, 0, 1}}, 8.0f},
        {"unnormalised", {{0, 0, 0}, {0, 0, 3}}, 8.0f},
        {"inside", {{0, 1, 10}, {1, 0, 0}}, 0.0f},
        {"behind", {{0, 0, 20}, {0, 0, 1}}, std::nullopt},
        {"beside", {{3, 0, 0}, {0, 0, 1}}, std::nullopt},
        {"grazing", {{2, 0, 0}, {0, 0, 1}}, 10.0f},
        {"no direction", {{0, 0, 0}, {0, 0, 0}}, std::nullopt},
    };
    for (const auto& c : cases) {
        ExpectHit(IntersectRaySphere(c.ray, center, 2.0f), c.expected, c.what);
    }
    EXPECT_FALSE(IntersectRaySphere({{0, 0, 0}, {0, 0, 1}}, center, -1.0f));
}

TEST(PlaneTest, RaycastCases) {
    // The normal is given with length 2 and must be normalised, or distances would come out
    // doubled. The plane is y = 1, so the point at y = 3 is 2 above it.
    const Plane ground = Plane::FromNormalAndPoint({0, 2, 0}, {0, 1, 0});
    EXPECT_NEAR(glm::length(ground.normal), 1.0f, 1e-6f);
    EXPECT_NEAR(ground.GetDistanceToPoint({4, 3, -2}), 2.0f, 1e-6f);
    // Both sides of the plane can be hit. A parallel ray misses unless it starts on the plane,
    // where the distance is 0.
    const RayCase cases[] = {
        {"down onto it", {{0, 6, 0}, {0, -1, 0}}, 5.0f},
        {"slanted", {{0, 2, 0}, {1, -1, 0}}, std::sqrt(2.0f)},
        {"from below, upwards", {{0, -1, 0}, {0, 1, 0}}, 2.0f},
        {"away", {{0, 6, 0}, {0, 1, 0}}, std::nullopt},
        {"parallel", {{0, 6, 0}, {1, 0, 0}}, std::nullopt},
        {"starting on it", {{3, 1, 3}, {1, 0, 0}}, 0.0f},
    };
    for (const auto& c : cases) {
        ExpectHit(ground.Raycast(c.ray), c.expected, c.what);
    }
    // A zero normal defines no plane, so even a ray starting at the given point misses.
    EXPECT_FALSE(Plane::FromNormalAndPoint({0, 0, 0}, {0, 0, 0}).Raycast({{0, 0, 0}, {0, 1, 0}}));
}

TEST(IntersectRayTriangleTest, BothFacesCount) {
    // The slanted edge is x + y = 2, so (1.5, 1.5) lies inside the bounding square but outside the
    // triangle.
    const Vec3 a(0, 0, 5), b(2, 0, 5), c(0, 2, 5);
    const RayCase cases[] = {
        {"front face", {{0.5f, 0.5f, 0}, {0, 0, 1}}, 5.0f},
        {"back face", {{0.5f, 0.5f, 10}, {0, 0, -1}}, 5.0f},
        {"outside the edge", {{1.5f, 1.5f, 0}, {0, 0, 1}}, std::nullopt},
        {"behind", {{0.5f, 0.5f, 6}, {0, 0, 1}}, std::nullopt},
        {"parallel", {{0.5f, 0.5f, 0}, {1, 0, 0}}, std::nullopt},
    };
    for (const auto& cs : cases) {
        ExpectHit(IntersectRayTriangle(cs.ray, a, b, c), cs.expected, cs.what);
    }
}

TEST(BoundsTest, ContainsIsInclusive) {
    // Centre 1 with height 4 spans y from -1 to 3, so (2, 3, 0) is exactly a corner.
    const Bounds box{{1, 1, 1}, {2, 4, 2}};
    EXPECT_TRUE(box.Contains({1, 1, 1}));
    EXPECT_TRUE(box.Contains({2, 3, 0}));
    EXPECT_FALSE(box.Contains({2, 3.5f, 0}));
}

}  // namespace
}  // namespace annelid::testing
