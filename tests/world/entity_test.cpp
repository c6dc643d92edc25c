#include "world/entity.h"

#include <gtest/gtest.h>

#include <cmath>

#include "world_fixture.h"

namespace annelid::testing {
namespace {

using host::Int2;

class EntityFacing : public ::testing::Test, public SceneFixture {};

TEST_F(EntityFacing, LocalAxesTurnWithTheFacing) {
    struct Case {
        Int2 direction;
        bool globalDir;
        Int2 localX;  // where local (1, 0) lands, relative to the anchor
        Int2 localY;  // where local (0, 1) lands
    };
    // Facing (0, 1) is a quarter turn: from anchor (5, 5), local (1, 0) lands on (5, 4) and local
    // (0, 1) on (6, 5). A zero direction, or globalDir with any facing, leaves the axes unturned.
    const Case cases[] = {
        {{-1, 0}, false, {1, 0}, {0, 1}}, {{1, 0}, true, {1, 0}, {0, 1}},
        {{0, 0}, false, {1, 0}, {0, 1}},  {{1, 0}, false, {-1, 0}, {0, -1}},
        {{0, 1}, false, {0, -1}, {1, 0}}, {{0, -1}, false, {0, 1}, {-1, 0}},
    };
    for (const Case& c : cases) {
        Entity& e = Make<Entity>("e", {5, 5}, c.direction);
        e.globalDir = c.globalDir;
        EXPECT_EQ(e.FromLocalToWorld({1, 0}), Int2(5, 5) + c.localX) << c.direction.x << "," << c.direction.y;
        EXPECT_EQ(e.FromLocalToWorld({0, 1}), Int2(5, 5) + c.localY) << c.direction.x << "," << c.direction.y;
    }
}

TEST_F(EntityFacing, WorldToLocalUndoesLocalToWorld) {
    Entity& e = Make<Entity>("e", {5, 5}, {0, 1});
    // One fixed value comes first, because the round trip below would also pass if both maps were
    // wrong in matching ways.
    EXPECT_EQ(e.FromWorldToLocal({5, 4}), Int2(1, 0));
    for (Int2 facing : {Int2{-1, 0}, Int2{1, 0}, Int2{0, 1}, Int2{0, -1}}) {
        e.direction = facing;
        for (int x = -2; x <= 2; ++x) {
            for (int y = -2; y <= 2; ++y) {
                EXPECT_EQ(e.FromWorldToLocal(e.FromLocalToWorld({x, y})), Int2(x, y));
            }
        }
    }
}

// The integer maps must agree with the entity's matrix, which the renderer and
// the edge meshes use: +90 degrees turns +z onto +x.
TEST_F(EntityFacing, MatrixAgreesWithTheCellMaps) {
    Entity& e = Make<Entity>("e", {3, -2}, {1, 0});
    for (Int2 facing : {Int2{-1, 0}, Int2{1, 0}, Int2{0, 1}, Int2{0, -1}}) {
        e.direction = facing;
        for (Int2 local : {Int2{1, 0}, Int2{0, 1}, Int2{2, -1}}) {
            const host::Vec4 p = e.GetMatrix() * host::Vec4(static_cast<float>(local.x), 0.0f,
                                                            static_cast<float>(local.y), 1.0f);
            // World z is the cell's y. The product is a float, and a plain cast would cut
            // 2.9999998 down to 2, so it is rounded first.
            const Int2 cell{static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.z))};
            EXPECT_EQ(cell, e.FromLocalToWorld(local)) << facing.x << "," << facing.y;
        }
    }
}

TEST_F(EntityFacing, AngleFollowsTheFacingUnlessGlobal) {
    Entity& e = Make<Entity>("e", {0, 0}, {-1, 0});
    EXPECT_FLOAT_EQ(e.Angle(), 0.0f);
    e.direction = {0, 1};
    EXPECT_NEAR(e.Angle(), 90.0f, 1e-3);
    e.direction = {1, 0};
    EXPECT_NEAR(e.Angle(), 180.0f, 1e-3);
    e.direction = {0, -1};
    EXPECT_NEAR(e.Angle(), -90.0f, 1e-3);
    // The direction is still (0, -1), which just gave -90, so the zero can come only from the
    // flag.
    e.globalDir = true;
    EXPECT_FLOAT_EQ(e.Angle(), 0.0f);
}

}  // namespace
}  // namespace annelid::testing
