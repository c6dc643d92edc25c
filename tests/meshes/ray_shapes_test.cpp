#include "meshes/ray_shapes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace annelid::testing {
namespace {

using host::Vec3;

struct Box {
    Vec3 lo{1e9f};
    Vec3 hi{-1e9f};
};

Box Bounds(const host::Mesh& mesh) {
    Box box;
    for (const Vec3& v : mesh.Vertices()) {
        box.lo = glm::min(box.lo, v);
        box.hi = glm::max(box.hi, v);
    }
    return box;
}

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// The animations stretch these along one axis and read the far end as the
// target, so each must span exactly its unit and no more across.
TEST(RayShapesTest, ARodRunsFromEndToEndAndIsItsThicknessAcross) {
    struct Case {
        Vec3 from, to;
        Box expected;
    };
    const Case cases[] = {
        {Vec3(0, 0, 0), Vec3(0, 0, 1), {Vec3(-0.05f, -0.05f, 0), Vec3(0.05f, 0.05f, 1)}},
        {Vec3(0, 0.2f, 0.5f), Vec3(0, 1, 0.5f), {Vec3(-0.05f, 0.2f, 0.45f), Vec3(0.05f, 1, 0.55f)}},
        {Vec3(2, 0, 0), Vec3(-1, 0, 0), {Vec3(-1, -0.05f, -0.05f), Vec3(2, 0.05f, 0.05f)}},
    };
    for (const Case& c : cases) {
        const auto rod = MakeRod(c.from, c.to, 0.1f, host::Color{1, 1, 0, 1});
        ASSERT_FALSE(rod->Vertices().empty());
        const Box box = Bounds(*rod);
        ExpectNear(box.lo, c.expected.lo);
        ExpectNear(box.hi, c.expected.hi);
    }
}

TEST(RayShapesTest, ABoltZigZagsWithinItsAmplitudeAndEndsOnItsAxis) {
    const float thickness = 0.04f;
    for (const int kinks : {1, 4, 5}) {
        SCOPED_TRACE(kinks);
        const auto bolt = MakeZigZag(kinks, 0.1f, thickness, host::Color{1, 1, 1, 1});
        const Box box = Bounds(*bolt);
        EXPECT_LE(box.hi.x, 0.1f + thickness);
        EXPECT_GE(box.lo.x, kinks > 1 ? -0.1f - thickness : -thickness);
        EXPECT_GT(box.hi.x, 0.1f) << "it kinks out to its amplitude";
        EXPECT_NEAR(box.hi.z - box.lo.z, thickness, 1e-5f) << "flat in x-y";
        // The strokes reach half a thickness past each corner to close the bends.
        EXPECT_GE(box.lo.y, -thickness);
        EXPECT_LT(box.lo.y, 0.0f);
        EXPECT_LE(box.hi.y, 1.0f + thickness);
        EXPECT_GT(box.hi.y, 1.0f);
        // Near both ends the bolt is on the axis, where it meets the antennas.
        for (const Vec3& v : bolt->Vertices()) {
            if (v.y < 0.0f || v.y > 1.0f) {
                EXPECT_LT(std::abs(v.x), thickness) << v.y;
            }
        }
    }
}

}  // namespace
}  // namespace annelid::testing
