#include "animation/level_animations.h"

#include <gtest/gtest.h>

#include <string>

#include "animation/animation_player.h"
#include "animation/butterfly_animation.h"
#include "animation/powered_animation.h"
#include "animation/pushable_animation.h"
#include "animation/vorbit_animation.h"
#include "animation/worm_move_animation.h"
#include "animation_fixture.h"
#include "movement/pushable_controller.h"
#include "power/power_transmitter_pluggable.h"
#include "world/head.h"
#include "world/world_holder.h"

namespace annelid::testing {
namespace {

using host::Int2;
using host::Vec3;

// Stand-ins for the looks' own components, known to the animations only by name.
class FakePlacement : public host::Component {};
// Empty, because the tests look only at whether it is enabled.
class FakeTint : public host::Component {};

class LevelAnimationsTest : public AnimationTest {
protected:
    LevelAnimationsTest() {
        // Registered under the names the animations look up, which differ from the class names
        // here.
        registry.Add<FakePlacement>("CellPlacement");
        registry.Add<FakeTint>("PowerStateTint");
        auto& holder = root.AddComponent<WorldHolder>();
        // Large enough for the cells used below, up to (5, 3).
        holder.world.width = 6;
        holder.world.height = 4;
    }

    // A dressed level object: its model first, then the looks' placement.
    template <class E>
    E& Dressed(std::string name, Int2 cell) {
        host::GameObject& object = Object(std::move(name), &root);
        // Made before anything else can add a child, because the motion animations scale the first
        // child as the model.
        Object("Model", &object);
        E& entity = object.AddComponent<E>();
        entity.position = cell;
        entity.direction = {0, 1};
        object.AddComponent<FakePlacement>();
        return entity;
    }
    // Only for objects made by Dressed; without a placement this would read through null.
    static bool PlacementOn(const host::GameObject& object) {
        return object.GetComponent<FakePlacement>()->enabled();
    }

    // Initialised before the constructor body runs, which is why the constructor can already add
    // the world holder to it.
    host::GameObject& root = Object("Level");
};

TEST_F(LevelAnimationsTest, MotionTakesOverFromThePlacementOnlyWhereThingsMove) {
    Head& head = Dressed<Head>("head", {1, 2});
    Worm& loose = Dressed<Worm>("loose body", {3, 1});
    Machine& block = Dressed<Machine>("block", {4, 0});
    block.gameObject().AddComponent<PushableController>().pushable = true;
    Machine& wall = Dressed<Machine>("wall", {5, 3});
    // Has the same controller as the block, so only the flag can decide: a wall must not get a
    // motion animation just for having the component.
    wall.gameObject().AddComponent<PushableController>().pushable = false;

    // Default parts are enough here, since what is checked depends on the objects alone.
    AddLevelAnimations(scene, root, LevelAnimationParts{});

    struct Case {
        Entity* entity;
        bool worm, pushable;
    };
    // The loose body is a plain Worm, so the glide has to apply to every worm while looking around
    // is kept for heads.
    const Case cases[] = {
        {&head, true, false}, {&loose, true, false}, {&block, false, true}, {&wall, false, false}};
    for (const Case& c : cases) {
        host::GameObject& object = c.entity->gameObject();
        SCOPED_TRACE(object.Name());
        EXPECT_EQ(object.GetComponent<WormMoveAnimation>() != nullptr, c.worm);
        EXPECT_EQ(object.GetComponent<PushableAnimation>() != nullptr, c.pushable);
        const bool moves = c.worm || c.pushable;
        EXPECT_EQ(PlacementOn(object), !moves) << "a moving object has one driver, a still one keeps its own";
        if (moves) {
            // A cell's y is the world's z, so cell (1, 2) lies at (1, 0, 2). Dressed never sets
            // the transform, so the animations must have placed it.
            EXPECT_TRUE(
                Near(object.transform().Position(), Vec3(c.entity->position.x, 0, c.entity->position.y)))
                << "a glide starts from the object's cell, not from where the template put it";
        }
    }
    EXPECT_NE(head.gameObject().GetComponent<VorbitAnimation>(), nullptr) << "heads look around";
    EXPECT_EQ(loose.gameObject().GetComponent<VorbitAnimation>(), nullptr) << "bodies have no eyes";
}

TEST_F(LevelAnimationsTest, AMovedWormGlidesMidwayThenArrivesAndItsModelStaysTheFirstChild) {
    Head& head = Dressed<Head>("head", {0, 0});
    host::Transform* model = head.transform().GetChild(0);
    AddLevelAnimations(scene, root, LevelAnimationParts{});
    // One frame at rest first, so that the change of cell below is seen as a move and not as the
    // starting place.
    Run(1);
    head.position = {2, 0};
    Run(2);
    // After two frames, 1/32 s, the head must have left 0 without having reached 2. The wide
    // bounds leave room to tune the speed.
    const float midway = head.transform().Position().x;
    EXPECT_GT(midway, 0.1f);
    EXPECT_LT(midway, 1.9f);
    RunSeconds(2.0);
    EXPECT_TRUE(Near(head.transform().Position(), Vec3(2, 0, 0), 1e-3f));
    // Compares the pointer taken before the animations were added: anything they attach has to
    // come after the model.
    EXPECT_EQ(head.transform().GetChild(0), model);
}

TEST_F(LevelAnimationsTest, PowerNodesGlowThroughTheAnimationInsteadOfTheTint) {
    // Built without Dressed because it needs a tint, which Dressed does not add.
    host::GameObject& relay = Object("relay", &root);
    Object("Model", &relay);
    relay.AddComponent<PowerMachine>();
    relay.AddComponent<FakeTint>();
    AddLevelAnimations(scene, root, LevelAnimationParts{});
    auto* glow = relay.GetComponent<PoweredAnimation>();
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->transmitter, relay.GetComponent<PowerTransmitter>());
    // Left enabled, the tint would set the same look as the glow.
    EXPECT_FALSE(relay.GetComponent<FakeTint>()->enabled());
}

TEST_F(LevelAnimationsTest, WormsBobAndShovedBlocksSquashByTheCurvesTheyAreGiven) {
    Head& head = Dressed<Head>("head", {1, 2});
    Machine& block = Dressed<Machine>("block", {4, 0});
    block.gameObject().AddComponent<PushableController>().pushable = true;
    LevelAnimationParts parts;
    parts.wormBob = host::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.1f);
    parts.pushSquash = host::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.9f);
    AddLevelAnimations(scene, root, parts);
    const auto* motion = head.gameObject().GetComponent<WormMoveAnimation>();
    ASSERT_NE(motion, nullptr);
    EXPECT_TRUE(motion->driftY);
    EXPECT_FLOAT_EQ(motion->yDrift.Evaluate(0.5f), 0.05f);
    const auto* push = block.gameObject().GetComponent<PushableAnimation>();
    ASSERT_NE(push, nullptr);
    EXPECT_FLOAT_EQ(push->curve.Evaluate(0.5f), 0.95f);

    // Without a bob the worms rest on the floor.
    Head& still = Dressed<Head>("still", {2, 3});
    AnimateLevelObject(scene, still.gameObject(), LevelAnimationParts{});
    EXPECT_FALSE(still.gameObject().GetComponent<WormMoveAnimation>()->driftY);
}

TEST_F(LevelAnimationsTest, ButterfliesAndASwitchedOffVictoryWithItsClipJoinTheLevel) {
    LevelAnimationParts parts;
    parts.butterfly = std::make_shared<host::Mesh>("wings");
    parts.butterflies = 2;
    auto clip = std::make_shared<KeyframeClip>();
    clip->name = "victory";
    parts.victory = clip;

    host::GameObject& victory = AddLevelAnimations(scene, root, parts);

    EXPECT_FALSE(victory.ActiveSelf()) << "the level loop switches it on when the level is won";
    auto* player = victory.GetComponent<AnimationPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->clip, clip);
    EXPECT_EQ(victory.transform().Parent(), &root.transform());
    int butterflies = 0;
    for (host::Transform* child : root.transform().Children()) {
        if (auto* fly = child->gameObject().GetComponent<ButterflyAnimation>()) {
            ++butterflies;
            ASSERT_NE(fly->renderer, nullptr);
            EXPECT_FALSE(fly->renderer->castShadows) << "no shadow crosses the cells";
            EXPECT_FLOAT_EQ(fly->aboveCells, parts.butterflyHeight);
        }
    }
    EXPECT_EQ(butterflies, 2);
}

}  // namespace
}  // namespace annelid::testing
