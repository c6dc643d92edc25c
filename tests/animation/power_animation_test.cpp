#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actions/action_views.h"
#include "animation/beam_animation.h"
#include "animation/button_event_listener.h"
#include "animation/head_listener.h"
#include "animation/laser_animation.h"
#include "animation/mystic_animation.h"
#include "animation/piston_animation.h"
#include "animation/powered_animation.h"
#include "animation/wirless_animation.h"
#include "animation_fixture.h"
#include "host/render/renderer.h"
#include "power/laser_transmission.h"
#include "power/power_button.h"
#include "power/power_transmitter_mystic.h"
#include "power/power_transmitter_pluggable.h"
#include "power/wireless_transmission.h"
#include "power/wireless_transmissions.h"
#include "world/head.h"

namespace annelid::testing {
namespace {

using host::Int2;
using host::Vec3;

// Plays the push action for the piston test. It is added to the animated object and not assigned
// to a field, so the animation has to find it through the object it shares.
class FakePushBodies : public host::Component, public IPushBodiesView {
public:
    bool expanded = false;
    bool Expanded() const override { return expanded; }
};

class PowerAnimationTest : public AnimationTest {
protected:
    // The registry holds raw pointers to components of this scene. A derived destructor runs
    // before the base one, so the pointers are dropped while the objects they point to still
    // exist.
    ~PowerAnimationTest() override { WirelessTransmissions::Clear(); }

    // An object at `cell` with a machine entity facing `facing`.
    host::GameObject& Machine(std::string name, Int2 cell, Int2 facing = {1, 0}) {
        host::GameObject& object = Object(std::move(name));
        // The grid's y becomes the world's z. The transform is not turned, so here the facing
        // exists only in the entity's direction.
        object.transform().SetPosition(Vec3(cell.x, 0.0f, cell.y));
        // The qualification is needed because this helper's own name hides the class inside the
        // fixture.
        annelid::Machine& entity = object.AddComponent<annelid::Machine>();
        entity.position = cell;
        entity.direction = facing;
        return object;
    }
    // How the network reports an evaluation: false first, then the final state.
    static void Evaluate(PowerTransmitter& node, bool state) {
        // The false comes even when the node was on before and stays on. Both calls happen without
        // a frame between them, so a look that is updated per frame sees just the final state.
        node.listeners(false);
        node.listeners(state);
    }
};

TEST_F(PowerAnimationTest, PoweredLooksSetActiveOnEveryRendererOfTheTargetAndTheirOwn) {
    host::GameObject& object = Machine("lamp", {0, 0});
    auto& node = object.AddComponent<PowerMachine>();
    auto& own = object.AddComponent<host::MeshRenderer>();
    host::GameObject& look = Object("look", &object);
    auto& bulb = Object("bulb", &look).AddComponent<host::MeshRenderer>();
    host::GameObject& hidden = Object("spare", &look);
    auto& spare = hidden.AddComponent<host::MeshRenderer>();
    // Switched off on purpose: the search for renderers must include inactive objects, or this one
    // would show a stale value once it is turned on.
    hidden.SetActive(false);
    auto& powered = object.AddComponent<PoweredAnimation>();
    powered.transmitter = &node;
    powered.target = &look;
    Run(1);
    // One renderer on the object itself and two under the target, counting the inactive one.
    ASSERT_EQ(powered.targets.size(), 3u);

    for (bool state : {true, false, true}) {
        // No frame runs between the evaluation and the checks, so the property has to be written
        // inside the listener call.
        Evaluate(node, state);
        for (host::Renderer* r : std::vector<host::Renderer*>{&own, &bulb, &spare})
            EXPECT_EQ(r->PropertyValues().GetFloat("_Active"), state ? 1.0f : 0.0f);
    }
}

TEST_F(PowerAnimationTest, ALaserBeamStretchesToWhereItsBeamStopsWhilePowered) {
    // Built switched off, so the authored values are in place when it wakes, as from a template.
    host::GameObject& object = Machine("laser", {2, 2});
    object.SetActive(false);
    auto& node = object.AddComponent<PowerMachine>();
    auto& transmission = object.AddComponent<LaserTransmission>();
    // One beam per entry. lastTargets and lasersObj use the same index, so their order must match
    // this list.
    transmission.directions = {{1, 0}, {0, -1}};
    host::GameObject& beams = Object("beams", &object);
    host::GameObject& beamTemplate = Object("beam", &beams);
    host::GameObject& sideTemplate = Object("side", &beams);
    beamTemplate.SetActive(false);
    sideTemplate.SetActive(false);
    auto& animation = object.AddComponent<BeamAnimation>();
    animation.prefabLaser = &beamTemplate;
    animation.prefabSide = &sideTemplate;
    animation.transmitter = &node;
    // Waking comes after the fields are set, because the copies are made from the two templates
    // and the list of directions.
    object.SetActive(true);
    Run(1);
    ASSERT_EQ(animation.lasersObj.size(), 2u);
    // Two templates plus a beam and a side for each of two directions: 2 + 2 * 2 = 6.
    EXPECT_EQ(beams.transform().ChildCount(), 2 + 4) << "a beam and a side copy per direction";
    for (host::GameObject* beam : animation.lasersObj)
        EXPECT_TRUE(beam->ActiveSelf());

    struct Step {
        bool powered;
        std::vector<int32_t> lastTargets;
        std::vector<float> lengths;
    };
    // The second step keeps the old targets and still expects zero, so power decides before
    // distance does. In the third, a powered beam with a target distance of 0 has no length,
    // unlike the destroying laser, which keeps a stub.
    const Step steps[] = {
        {true, {4, 2}, {4.0f, 2.0f}},
        {false, {4, 2}, {0.0f, 0.0f}},
        {true, {1, 0}, {1.0f, 0.0f}},
    };
    for (const Step& step : steps) {
        transmission.lastTargets = step.lastTargets;
        Evaluate(node, step.powered);
        Run(1);
        // Checked on the first beam alone: in the last step the second goes from 0 to 0 and would
        // already be at its goal after one frame.
        EXPECT_GT(std::abs(animation.lasersObj[0]->transform().LocalScale().y - step.lengths[0]), 1e-3f)
            << "it eases towards the new length";
        // One second is enough for the easing to come within the 1e-3 tolerance.
        RunSeconds(1.0);
        for (size_t i = 0; i < 2; ++i)
            EXPECT_NEAR(animation.lasersObj[i]->transform().LocalScale().y, step.lengths[i], 1e-3f);
    }
}

// Covers how the settled length, the width and the volume follow from distance, power, inversion
// and destruction.
TEST_F(PowerAnimationTest, TheDestroyingLaserShowsItsReachAStubWhenBlockedAndNothingWhenDestroyed) {
    struct Case {
        const char* name;
        float distance;
        bool powered;
        bool inverted;
        bool destroyed;
        float current;  // the settled beam length
        // Follows the line through (length 0.25, width 0.4) and (2, 1), capped at 1. A length of 1
        // gives 0.4 + 0.75 * 0.6 / 1.75, about 0.657; a length of 4 would give about 1.69 and is
        // held at 1. A beam that has not fired stays at 0.
        float width;
        // Half the settled length, at most 1: 0.25 gives 0.125, 1 gives 0.5 and 4 gives 1.
        float volume;
    };
    // A laser that is on with nothing to cross still settles at 0.25, the stub. The inverted case
    // reaches the same stub with its node off, and destruction overrides both power and distance.
    const Case cases[] = {
        {"reaching four cells", 4.0f, true, false, false, 4.0f, 1.0f, 1.0f},
        {"reaching one cell", 1.0f, true, false, false, 1.0f, 0.34285715f + 0.31428573f, 0.5f},
        {"on but blocked at once", 0.0f, true, false, false, 0.25f, 0.4f, 0.125f},
        {"off", 0.0f, false, false, false, 0.0f, 0.0f, 0.0f},
        {"inverted action, node off", 0.0f, false, true, false, 0.25f, 0.4f, 0.125f},
        {"destroyed while reaching", 4.0f, true, false, true, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::GameObject& object = Machine(c.name, {3, 1}, {0, 1});
        auto& node = object.AddComponent<PowerMachine>();
        node.isActionInverted = c.inverted;
        auto& action = object.AddComponent<FakeLaser>();
        host::GameObject& beam = Object("beam", &object);
        RecordingSound& hum = Sound();
        auto& animation = object.AddComponent<LaserAnimation>();
        animation.transmitter = &node;
        animation.laser = &beam;
        animation.laserEffect = &hum;
        Run(1);
        // The cell (3, 1) lies at world (3, 0, 1), and facing (0, 1) moves the beam's origin along
        // z to 1.25.
        EXPECT_TRUE(Near(beam.transform().Position(), Vec3(3.0f, 0.0f, 1.25f))) << "a quarter cell ahead";

        action.distance = c.distance;
        // Set before the evaluation, so in the destroyed case the beam does not grow at all and
        // its width stays 0 too.
        object.GetComponent<annelid::Machine>()->destroyed = c.destroyed;
        Evaluate(node, c.powered);
        RunSeconds(1.0);
        EXPECT_NEAR(animation.current, c.current, 1e-3f);
        // The length along z is the settled length plus a quarter of the width: 4 + 0.25 = 4.25
        // for the longest case and 0.25 + 0.1 = 0.35 for the stub.
        EXPECT_TRUE(
            Near(beam.transform().LocalScale(), Vec3(c.width, c.width, c.width * 0.25f + c.current), 1e-3f));
        ASSERT_FALSE(hum.volumes.empty());
        EXPECT_FLOAT_EQ(hum.volumes.back(), c.volume);
    }
    // The two ends of the width line: Afim interpolates linearly between the points (0.25, 0.4)
    // and (2, 1), and the last argument is where it is read.
    EXPECT_FLOAT_EQ(LaserAnimation::Afim(0.25f, 0.4f, 2.0f, 1.0f, 0.25f), 0.4f);
    EXPECT_FLOAT_EQ(LaserAnimation::Afim(0.25f, 0.4f, 2.0f, 1.0f, 2.0f), 1.0f);
}

TEST_F(PowerAnimationTest, ACrystalGlowsAndSpinsByItsDistanceToTheTargetAndRaysReachItsParents) {
    struct Case {
        Int2 cell;  // the target is (5, 5)
        float closeness;
        float degreesPerSecond;
    };
    // Closeness is 1 - d / 3 with d counted in grid steps, not below 0. The cell (6, 6) is two
    // steps away and gets 1/3, (5, 8) is three away and gets 0, and (1, 1), eight away, is clamped
    // to 0. The spin is 90 degrees per second times the closeness.
    const Case cases[] = {
        {{5, 5}, 1.0f, 90.0f}, {{6, 5}, 2.0f / 3.0f, 60.0f}, {{6, 6}, 1.0f / 3.0f, 30.0f},
        {{5, 8}, 0.0f, 0.0f},  {{1, 1}, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // At the origin, so the length of the ray to it equals the length of the crystal's own
        // cell vector.
        host::GameObject& parentObject = Machine("parent", {0, 0});
        auto& parentNode = parentObject.AddComponent<PowerTransmitterMystic>();
        host::GameObject& object = Machine("crystal", c.cell);
        auto& node = object.AddComponent<PowerTransmitterMystic>();
        node.targetPos = {5, 5};
        host::GameObject& rayTemplate = Object("ray", &object);
        auto& glow = Object("crystal", &object).AddComponent<host::MeshRenderer>();
        host::GameObject& support = Object("support", &object);
        auto& animation = object.AddComponent<MysticAnimation>();
        animation.parents = {&parentNode};
        animation.ray = &rayTemplate;
        animation.crystal = &glow;
        animation.crystalSupport = &support;
        Run(1);
        // Read after the first frame, so that the difference below covers exactly the one second
        // that follows.
        const float before = animation.rotY;
        RunSeconds(1.0);
        // The glow is the square of the closeness and falls off faster than the spin: one step
        // away it is 4/9, while the spin is still 2/3 of its maximum.
        EXPECT_NEAR(glow.PropertyValues().GetFloat("_Active"), c.closeness * c.closeness, 1e-5f);
        EXPECT_NEAR(animation.rotY - before, c.degreesPerSecond, 1e-3f);
        // The bobbing is a function of the scene's clock, not of the time since this crystal
        // started. Crystals made in later cases therefore have the phase the clock gives them.
        EXPECT_NEAR(glow.transform().LocalPosition().y, 0.25f * std::cos(2.0f * float(scene.time().time)),
                    1e-5f);
        // One ray per parent, each a copy. The template itself is not used as a ray.
        ASSERT_EQ(animation.rays.size(), 1u);
        EXPECT_FALSE(rayTemplate.ActiveSelf()) << "the template is hidden";
        EXPECT_NEAR(animation.rays[0]->transform().LocalScale().y, glm::length(Vec3(c.cell.x, 0, c.cell.y)),
                    1e-4f);
    }
}

TEST_F(PowerAnimationTest, APistonSlidesOutAndBackWithOneSoundPerChange) {
    host::GameObject& object = Machine("piston", {1, 1}, {0, 1});
    auto& action = object.AddComponent<FakePushBodies>();
    host::GameObject& part = Object("part", &object);
    RecordingSound& sound = Sound();
    auto& animation = object.AddComponent<PistonAnimation>();
    animation.pistonPart = &part;
    animation.player = &sound;
    Run(1);
    // The retracted pose, reached without any call to the action: half a cell long.
    EXPECT_FLOAT_EQ(part.transform().LocalScale().z, 0.5f);
    EXPECT_TRUE(Near(part.transform().LocalPosition(), Vec3(0.0f, 0.25f, 0.0f)));

    struct Step {
        bool expanded;
        float length;
        std::vector<float> sounds;
    };
    // The sound list is the whole history so far, with 1 for sliding out and 0 for sliding back.
    // The repeated second step must add nothing to it.
    const Step steps[] = {
        {true, 1.5f, {1.0f}},
        {true, 1.5f, {1.0f}},
        {false, 0.5f, {1.0f, 0.0f}},
        {true, 1.5f, {1.0f, 0.0f, 1.0f}},
    };
    for (const Step& step : steps) {
        const float start = part.transform().LocalScale().z;
        // Nothing is notified here. The animation has to notice the new value by itself in the
        // next frame.
        action.expanded = step.expanded;
        Run(1);
        // A repeated step starts where it should end, so there is no slide to look for.
        if (start != step.length) {
            EXPECT_NE(part.transform().LocalScale().z, step.length) << "it slides, not jumps";
        }
        RunSeconds(2.0);
        EXPECT_NEAR(part.transform().LocalScale().z, step.length, 1e-3f);
        EXPECT_EQ(sound.volumes, step.sounds);
    }
}

TEST_F(PowerAnimationTest, WirelessBoltsPointAtThePartnersAndFollowThemSpareBoltsShrinkAway) {
    std::vector<WirelessTransmission*> links;
    auto link = [&](std::string name, Int2 cell) -> host::GameObject& {
        host::GameObject& object = Machine(std::move(name), cell);
        object.AddComponent<PowerMachine>();
        auto& wireless = object.AddComponent<WirelessTransmission>();
        // Wide enough to reach all three partners, which stand two, two and one cells from the
        // hub.
        wireless.distance = 4;
        links.push_back(&wireless);
        return object;
    };
    host::GameObject& hub = link("hub", {5, 5});
    host::GameObject& a = link("a", {7, 5});
    host::GameObject& b = link("b", {5, 3});
    host::GameObject& c = link("c", {4, 5});
    // Partners are found through this registry, so it has to be filled before the hub is
    // evaluated.
    WirelessTransmissions::Set(links);

    host::GameObject& bolt = Object("bolt", &hub);
    host::GameObject& blobObject = Object("blob", &hub);
    RecordingSound& blob = Sound("blob sound");
    RecordingSound& boltSound = Sound("bolt sound");
    auto& animation = hub.AddComponent<WirlessAnimation>();
    animation.transmitter = hub.GetComponent<PowerMachine>();
    animation.wireBolt = &bolt;
    animation.wireBlob = &blobObject;
    animation.blob = &blob;
    animation.bolt = &boltSound;
    Run(1);
    EXPECT_FALSE(blobObject.ActiveSelf());
    // Starting up already sets the looping sound to silent, once, before any evaluation has
    // happened.
    EXPECT_EQ(blob.volumes, std::vector<float>{0.0f});

    // A bolt stretches along its own up axis, so its y scale must equal the distance to the
    // partner and its up direction must point there.
    auto pointsAt = [&](size_t i, const host::GameObject& partner) {
        host::Transform& t = animation.wireless[i]->transform();
        const Vec3 v = partner.transform().Position() - t.Position();
        EXPECT_NEAR(t.LocalScale().y, glm::length(v), 1e-4f);
        EXPECT_TRUE(Near(t.Up(), glm::normalize(v), 1e-4f)) << "bolt " << i << " to " << partner.Name();
    };

    Evaluate(*animation.transmitter, true);
    Run(1);
    // The template serves as the first bolt here, so three partners need just two copies.
    ASSERT_EQ(animation.wireless.size(), 3u) << "the template and two copies";
    EXPECT_TRUE(blobObject.ActiveSelf());
    EXPECT_EQ(blob.volumes.back(), 1.0f);
    EXPECT_EQ(boltSound.volumes.back(), 1.0f);
    // Partners keep the order in which they were registered, not the order of distance: c is
    // nearest and still comes last.
    pointsAt(0, a);
    pointsAt(1, b);
    pointsAt(2, c);

    // The machine's cell stays (7, 5) and no evaluation follows, so the bolt has to read the
    // partner's transform in each frame.
    a.transform().SetPosition(Vec3(8, 0, 5));  // a partner on the move (being pushed)
    Run(1);
    pointsAt(0, a);

    b.GetComponent<annelid::Machine>()->destroyed = true;  // it can no longer carry power
    Evaluate(*animation.transmitter, true);
    Run(1);
    EXPECT_EQ(animation.wireless.size(), 3u) << "bolts are never removed";
    pointsAt(0, a);
    // The remaining partners close up: c moves from bolt 2 to bolt 1 and leaves the last bolt
    // without a partner.
    pointsAt(1, c);
    EXPECT_TRUE(Near(animation.wireless[2]->transform().LocalScale(), Vec3(0.0f)))
        << "the spare shrinks away";

    Evaluate(*animation.transmitter, false);
    Run(1);
    EXPECT_FALSE(blobObject.ActiveSelf());
    // The template shrinks along with its copies. One frame is enough, so bolts do not ease as
    // beams do.
    for (host::GameObject* b2 : animation.wireless)
        EXPECT_TRUE(Near(b2->transform().LocalScale(), Vec3(0.0f)));
    EXPECT_EQ(boltSound.volumes.back(), 0.0f);
}

TEST_F(PowerAnimationTest, AButtonSoundsOnlyWhenItsStateChanges) {
    host::GameObject& object = Machine("plate", {0, 0});
    auto& button = object.AddComponent<PowerButton>();
    RecordingSound& click = Sound();
    auto& listener = object.AddComponent<SoundButtonEventListener>();
    listener.player = &click;
    Run(1);
    ASSERT_EQ(button.btnEvents.size(), 1u);
    // Five calls give three sounds. The first true counts as a change, and each repeat is dropped.
    for (bool state : {true, true, false, false, true})
        button.btnEvents[0]->OnActive(state);
    EXPECT_EQ(click.volumes, (std::vector<float>{1.0f, 0.0f, 1.0f}));

    // The button keeps pointers to its listeners, so one left behind would be called after its
    // component is gone.
    scene.Destroy(listener);
    Run(1);
    EXPECT_TRUE(button.btnEvents.empty()) << "a listener that goes unsubscribes";
}

TEST_F(PowerAnimationTest, AHeadSoundsEachPickUp) {
    host::GameObject& object = Object("head");
    auto& head = object.AddComponent<Head>();
    RecordingSound& pickup = Sound();
    object.AddComponent<SoundHeadListener>().pickup = &pickup;
    Run(1);
    ASSERT_EQ(head.listeners.size(), 1u);
    // A pick-up is an event, not a state, so two in a row must both sound; there is no filter for
    // repeats.
    head.listeners[0]->OnBodyPickup();
    head.listeners[0]->OnBodyPickup();
    EXPECT_EQ(pickup.volumes, (std::vector<float>{1.0f, 1.0f}));
}

TEST_F(PowerAnimationTest, AListenerThatGoesStopsHearingItsNode) {
    host::GameObject& object = Machine("lamp", {0, 0});
    auto& node = object.AddComponent<PowerMachine>();
    auto& powered = object.AddComponent<PoweredAnimation>();
    // No target is assigned: this test needs the subscription and nothing drawn.
    powered.transmitter = &node;
    Run(1);
    ASSERT_EQ(node.listeners.Count(), 1u);
    scene.Destroy(powered);
    Run(1);
    EXPECT_EQ(node.listeners.Count(), 0u);
    Evaluate(node, true);  // must not reach the destroyed component
}

}  // namespace
}  // namespace annelid::testing
