#include "animation/ray_views.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actions/action_views.h"
#include "animation/level_animations.h"
#include "animation_fixture.h"
#include "host/render/mesh_filter.h"
#include "host/render/renderer.h"
#include "power/laser_transmission.h"
#include "power/power_transmitter_pluggable.h"
#include "power/wireless_transmission.h"
#include "power/wireless_transmissions.h"

namespace annelid::testing {
namespace {

using host::Int2;
using host::Vec3;

// Where the drawn parts end up once the level is dressed: the machines stand
// on their cells turned to their facing, as the looks put them.
class RayViewsTest : public AnimationTest {
protected:
    // Handed to the dressing as a placement height, so the laser's ray is checked at its own
    // origin, while beams and bolts are checked at a raised point of their mesh.
    static constexpr float kLaserHeight = 0.42f;
    // The beams and bolts carry their height in their meshes, along their own z.
    static constexpr float kMeshHeight = 0.5f;

    RayViewsTest() {
        // Each mesh is a separate object because Drawn tells the parts apart by pointer, not by
        // name.
        parts.glowMaterial = std::make_shared<host::Material>("Unlit", "glow");
        parts.laserBeam = std::make_shared<host::Mesh>("ray");
        parts.linkBeam = std::make_shared<host::Mesh>("beam");
        parts.linkBeamSide = std::make_shared<host::Mesh>("side");
        parts.wireBolt = std::make_shared<host::Mesh>("bolt");
        parts.wireBlob = std::make_shared<host::Mesh>("blob");
        parts.laserHeight = kLaserHeight;
        parts.butterflies = 0;
    }
    // Empties the static registry while the linked components still exist; the base fixture is
    // destroyed after this body.
    ~RayViewsTest() override { WirelessTransmissions::Clear(); }

    host::GameObject& Machine(std::string name, Int2 cell, Int2 facing = {1, 0}) {
        // Placed under the root, because the dressing is given the root and not the scene alone.
        host::GameObject& object = Object(std::move(name), &root);
        Object("Model", &object);
        auto& entity = object.AddComponent<annelid::Machine>();
        entity.position = cell;
        entity.direction = facing;
        // The object is really turned to its facing, so a part that ignores or doubles the
        // machine's rotation ends up in the wrong place.
        object.transform().SetLocalPositionAndRotation(
            Vec3(cell.x, 0.0f, cell.y), host::AngleAxis(entity.Angle(), Vec3(0.0f, 1.0f, 0.0f)));
        object.AddComponent<PowerMachine>();
        return object;
    }
    static void Evaluate(host::GameObject& object, bool state) {
        // Found by its base type; the node is the PowerMachine that the helper above added.
        auto& node = *object.GetComponent<PowerTransmitter>();
        node.listeners(false);
        node.listeners(state);
    }
    // The drawn child of `object` showing `mesh`, with the glowing material.
    host::GameObject* Drawn(host::GameObject& object, const std::shared_ptr<host::Mesh>& mesh) {
        // Inactive objects are included, since templates and an unpowered blob are hidden. The
        // first match is returned, which matters where copies share the template's mesh.
        for (host::Renderer* r : object.GetComponentsInChildren<host::Renderer>(true)) {
            const auto* filter = r->gameObject().GetComponent<host::MeshFilter>();
            if (filter && filter->SharedMesh() == mesh) {
                EXPECT_EQ(r->SharedMaterial(), parts.glowMaterial) << mesh->Name() << " glows";
                EXPECT_FALSE(r->castShadows) << mesh->Name() << " is light, not a solid";
                return &r->gameObject();
            }
        }
        // A fatal assertion cannot be used in a function that returns a value. The failure is
        // recorded here, and callers stop on the null pointer.
        ADD_FAILURE() << "nothing under " << object.Name() << " draws " << mesh->Name();
        return nullptr;
    }

    // The base fixture is complete when members are initialised, so its Object helper can already
    // be called here.
    host::GameObject& root = Object("Level");
    LevelAnimationParts parts;
};

TEST_F(RayViewsTest, TheLaserRayReachesTheCellWhereItsBeamStopsAsBlocksComeAndGo) {
    struct Step {
        const char* what;
        bool powered;
        float distance;
        // A quarter cell to the emitter, plus a quarter of the width, plus the settled length.
        // Four cells: 0.25 + 0.25 + 4 = 4.5. One cell, with a width of about 0.657: 0.25 + 0.164 +
        // 1 = 1.414. Blocked at once: 0.25 + 0.1 + 0.25 = 0.6.
        float reach;  // from the machine's cell to the ray's tip, along the facing
    };
    // The steps run on one ray in this order, so each starts from the length the previous one
    // left, growing as well as shrinking.
    const Step steps[] = {
        {"fires down a clear row", true, 4.0f, 4.5f},
        {"a block enters one cell short", true, 1.0f, 1.4142857f},
        {"the block stands right in front", true, 0.0f, 0.6f},
        {"the block leaves", true, 4.0f, 4.5f},
    };
    // One facing along each grid axis, and one of them negative, so a swapped axis or a lost sign
    // shows up.
    for (const Int2 facing : {Int2{1, 0}, Int2{0, -1}}) {
        host::GameObject& cutter = Machine("cutter", {2, 3}, facing);
        auto& action = cutter.AddComponent<FakeLaser>();
        AddLevelAnimations(scene, root, parts);
        host::GameObject* ray = Drawn(cutter, parts.laserBeam);
        ASSERT_NE(ray, nullptr);
        Run(1);
        EXPECT_TRUE(Near(ray->transform().LocalScale(), Vec3(0.0f))) << "nothing shows before it fires";

        const Vec3 cell(2.0f, kLaserHeight, 3.0f);
        const Vec3 ahead(facing.x, 0.0f, facing.y);
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            action.distance = step.distance;
            Evaluate(cutter, step.powered);
            RunSeconds(1.0);
            // The ray's local origin is its near end. It has to stay put while the length changes.
            EXPECT_TRUE(Near(ray->transform().TransformPoint(Vec3(0.0f)), cell + 0.25f * ahead, 1e-4f))
                << "it leaves the emitter";
            // The mesh is one unit long along its z, so this point is the tip once the scale is
            // applied.
            EXPECT_TRUE(Near(ray->transform().TransformPoint(Vec3(0.0f, 0.0f, 1.0f)),
                             cell + step.reach * ahead, 1e-3f));
        }
        // Switched off, the ray eases back inside its own machine's cell, thinner
        // than the shortest stub, where the emitter's nozzle hides it.
        action.distance = 0.0f;
        Evaluate(cutter, false);
        RunSeconds(1.0);
        EXPECT_LT(ray->transform().LocalScale().x, 0.4f);
        // The dot product measures how far the tip lies along the facing. The cell's edge is 0.5
        // from its centre.
        EXPECT_LT(glm::dot(ray->transform().TransformPoint(Vec3(0.0f, 0.0f, 1.0f)) - cell, ahead), 0.5f);
        // Removed before the next facing, because the same root is dressed again and should then
        // hold just the new cutter.
        scene.Destroy(cutter);
        Run(1);
    }
}

TEST_F(RayViewsTest, LinkBeamsRunAlongTheGridDirectionsWhicheverWayTheLinkFaces) {
    host::GameObject& link = Machine("link", {4, 4}, {0, 1});
    auto& transmission = link.AddComponent<LaserTransmission>();
    // Grid directions, not directions relative to the link. The link faces (0, 1), so a beam that
    // turned with it would miss its expected tip.
    transmission.directions = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    AddLevelAnimations(scene, root, parts);
    auto* animation = link.GetComponent<BeamAnimation>();
    ASSERT_NE(animation, nullptr);
    // The copies already exist before a frame has run, so the dressing must have set the templates
    // by the time the animation wakes.
    ASSERT_EQ(animation->lasersObj.size(), 4u);
    host::GameObject* beamTemplate = Drawn(link, parts.linkBeam);
    ASSERT_NE(beamTemplate, nullptr);
    EXPECT_FALSE(beamTemplate->ActiveSelf()) << "only the copies show";
    EXPECT_EQ(beamTemplate->transform().Parent()->ChildCount(), 2 + 4 + 4) << "templates, beams and sides";
    Run(1);

    const Vec3 centre(4.0f, kMeshHeight, 4.0f);
    // Matched to the directions by index: three cells along +x, one along +z, two along -x, and
    // none along -z although the link is powered.
    transmission.lastTargets = {3, 1, 2, 0};
    for (const bool powered : {true, false, true}) {
        SCOPED_TRACE(powered ? "powered" : "unpowered");
        Evaluate(link, powered);
        RunSeconds(1.0);
        for (size_t i = 0; i < 4; ++i) {
            const Int2 d = transmission.directions[i];
            const float reach = powered ? static_cast<float>(transmission.lastTargets[i]) : 0.0f;
            // A beam's length runs along its local y and its height along local z. Beam 0 from (4,
            // 0.5, 4) with reach 3 ends at (7, 0.5, 4). Without power the tip falls back to the
            // centre but keeps its height, so just the length may shrink.
            const Vec3 tip =
                animation->lasersObj[i]->transform().TransformPoint(Vec3(0.0f, 1.0f, kMeshHeight));
            EXPECT_TRUE(Near(tip, centre + reach * Vec3(d.x, 0.0f, d.y), 1e-3f)) << "beam " << i;
        }
    }
}

TEST_F(RayViewsTest, AWirelessBoltFollowsItsMovingPartnerAndGoesWithThePower) {
    host::GameObject& hub = Machine("hub", {1, 1});
    host::GameObject& partner = Machine("partner", {3, 1});
    std::vector<WirelessTransmission*> links;
    for (host::GameObject* object : {&hub, &partner}) {
        auto& wireless = object->AddComponent<WirelessTransmission>();
        wireless.distance = 4;
        links.push_back(&wireless);
    }
    // Both ends must be registered: the hub finds its partner through this list.
    WirelessTransmissions::Set(links);
    AddLevelAnimations(scene, root, parts);
    host::GameObject* bolt = Drawn(hub, parts.wireBolt);
    host::GameObject* blob = Drawn(hub, parts.wireBlob);
    ASSERT_TRUE(bolt && blob);
    Run(1);

    // The far end of the first bolt, read anew on each call because the bolt moves between steps.
    auto far = [&] {
        auto* animation = hub.GetComponent<WirlessAnimation>();
        return animation->wireless[0]->transform().TransformPoint(Vec3(0.0f, 1.0f, kMeshHeight));
    };
    const Vec3 up(0.0f, kMeshHeight, 0.0f);
    struct Step {
        const char* what;
        bool powered;
        Vec3 partnerAt;
        bool shown;
    };
    // The second step puts the partner between two cells, as during a push, so an end snapped to
    // the grid would fail.
    const Step steps[] = {
        {"powered", true, Vec3(3, 0, 1), true},
        {"the partner glides away", true, Vec3(3.5f, 0, 1.25f), true},
        {"the partner arrives", true, Vec3(4, 0, 2), true},
        {"unpowered", false, Vec3(4, 0, 2), false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Moves the transform and leaves the machine's cell as it was.
        partner.transform().SetPosition(step.partnerAt);
        Evaluate(hub, step.powered);
        // One frame must be enough: a bolt that eased would trail behind its partner.
        Run(1);
        EXPECT_EQ(blob->ActiveSelf(), step.shown);
        if (step.shown) {
            EXPECT_TRUE(Near(far(), step.partnerAt + up, 1e-4f)) << "the bolt ends at the partner";
            // The near end, which must stay on the hub while the far end moves. Drawn found the
            // template, and that is also the first bolt.
            EXPECT_TRUE(Near(bolt->transform().TransformPoint(Vec3(0.0f, 0.0f, kMeshHeight)),
                             Vec3(1, 0, 1) + up, 1e-4f))
                << "and starts at the link";
        } else {
            EXPECT_TRUE(Near(bolt->transform().LocalScale(), Vec3(0.0f))) << "no bolt without power";
        }
    }
}

}  // namespace
}  // namespace annelid::testing
