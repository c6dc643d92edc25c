#include "meshes/butterfly_shape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace annelid::testing {
namespace {

using host::Vec3;

// The points furthest out on each side, the highest wing point over the back
// and how far the body (within 0.02 of its axis) moved.
struct Pose {
    float right = 0.0f, left = 0.0f, top = -1.0f;
    float bodyMoved = 0.0f;
};

Pose At(const host::Mesh& mesh, float fold) {
    std::vector<Vec3> positions;
    const float weights[] = {fold};
    host::ApplyBlendShapes(mesh, weights, positions);
    Pose pose;
    for (size_t i = 0; i < positions.size(); ++i) {
        const Vec3 rest = mesh.Vertices()[i], p = positions[i];
        pose.right = std::max(pose.right, p.x);
        pose.left = std::max(pose.left, -p.x);
        if (std::abs(rest.x) <= 0.02f)
            pose.bodyMoved = std::max(pose.bodyMoved, glm::distance(rest, p));
        else
            pose.top = std::max(pose.top, p.z);
    }
    return pose;
}

TEST(ButterflyShapeTest, TheFoldRaisesBothWingsOverTheBackAndLeavesTheBody) {
    const auto mesh = MakeButterfly({1, 0.6f, 0.2f, 1}, {0.3f, 0.1f, 0.1f, 1}, {0.2f, 0.1f, 0.1f, 1});
    ASSERT_EQ(mesh->Validate(), "");
    ASSERT_EQ(mesh->BlendShapeIndex("fold"), 0) << "the animation folds blend shape 0";
    const Pose spread = At(*mesh, 0.0f), half = At(*mesh, 50.0f), folded = At(*mesh, 100.0f);

    EXPECT_GT(spread.right, 0.25f);
    EXPECT_FLOAT_EQ(spread.right, spread.left) << "the wings mirror each other";
    EXPECT_LT(spread.top, 0.02f) << "flat when spread";

    // Folded, each wing stands nearly upright over the back, the tips close together.
    EXPECT_GT(folded.top, 0.9f * spread.right);
    EXPECT_LT(folded.right, 0.25f * spread.right);
    EXPECT_NEAR(folded.right, folded.left, 1e-5f);
    // Half way, half way up.
    EXPECT_GT(half.top, 0.3f * spread.right);
    EXPECT_LT(half.top, folded.top);
    EXPECT_LT(half.right, spread.right);
    EXPECT_GT(half.right, folded.right);

    for (const Pose& pose : {spread, half, folded})
        EXPECT_EQ(pose.bodyMoved, 0.0f) << "the body stays put";
}

}  // namespace
}  // namespace annelid::testing
