#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/core/scene.h"
#include "host/render/mesh_filter.h"
#include "host/render/render_components.h"
#include "host/render/renderer.h"
#include "meshes/level_looks.h"
#include "meshes/register_mesh_components.h"
#include "meshes/styles.h"
#include "meshes/worm_head_rig.h"
#include "meshes/worm_state_style.h"
#include "support/shipped_styles_test.h"
#include "world/head.h"
#include "world/register_world_components.h"

namespace annelid::testing {
namespace {

using host::Vec3;

// A worm head dressed with the shipped looks, on its own in a level.
class WormHeadTest : public ShippedStylesTest {
protected:
    WormHeadTest() {
        // The registry is filled before the first object is created in the scene that uses it.
        RegisterWorldComponents(registry_);
        RegisterMeshComponents(registry_);
        host::RegisterRenderComponents(registry_);
        host::GameObject& object = scene_.NewObject("head", &root_.transform());
        head_ = &object.AddComponent<Head>();
        head_->direction = host::Int2::Left();
        // Comes last, as the head must already be in the tree below root_ to be dressed.
        style_ = BuildLevelLooks(scene_, root_, *styles_);
    }
    // The library is a static member and would outlive the fixture, so it is cleared to keep one
    // test's materials from reaching the next.
    ~WormHeadTest() override { WormStateStyle::materialLibrary = nullptr; }

    // The first object named `name` at or below `object`.
    static host::GameObject* Find(host::GameObject& object, std::string_view name) {
        if (object.Name() == name)
            return &object;
        // Depth first, so among equal names the one in the earliest branch is found.
        for (host::Transform* child : object.transform().Children()) {
            if (host::GameObject* found = Find(child->gameObject(), name))
                return found;
        }
        return nullptr;
    }
    // A missing part is recorded as a failure and the head itself stands in for it, so the test
    // runs on without a null reference. Failures after that one may just follow from it.
    host::GameObject& Part(std::string_view name) {
        host::GameObject* found = Find(head_->gameObject(), name);
        EXPECT_NE(found, nullptr) << name;
        return found ? *found : head_->gameObject();
    }
    // Gives null for an object without a renderer. Two nulls would compare equal, so the colour
    // test first asserts that the model has a material.
    static std::shared_ptr<host::Material> MaterialOf(host::GameObject& object) {
        auto* r = object.GetComponent<host::Renderer>();
        return r ? r->SharedMaterial() : nullptr;
    }

    // The order of these members matters: scene_ takes the address of registry_, and root_ is
    // created by scene_. Members are destroyed in reverse, so the scene goes before its registry.
    host::ComponentRegistry registry_;
    host::Scene scene_{&registry_};
    host::GameObject& root_ = scene_.NewObject("level");
    Head* head_ = nullptr;
    const LevelStyle* style_ = nullptr;
};

// How far along `direction` from `origin` the ray meets a triangle of the
// mesh with these positions, if it does.
std::optional<float> Hit(const host::Mesh& mesh, const std::vector<Vec3>& positions, Vec3 origin,
                         Vec3 direction) {
    std::optional<float> nearest;
    // The corners are numbered by the mesh but placed by `positions`, so blended lids can be
    // tested while the mesh itself stays as it is.
    const auto& idx = mesh.Indices(0);
    // Adding 2 on the left keeps an empty index list from wrapping around, as size() - 2 would.
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        const Vec3 a = positions[idx[t]], b = positions[idx[t + 1]], c = positions[idx[t + 2]];
        // The Möller-Trumbore test: u and v are the weights of corners b and c at the point where
        // the ray crosses the triangle's plane.
        const Vec3 e1 = b - a, e2 = c - a, p = glm::cross(direction, e2);
        const float det = glm::dot(e1, p);
        // Near zero the ray runs parallel to the plane and the divisions below would blow up. Both
        // signs pass, so a triangle counts from either side, also from within a lid.
        if (std::abs(det) < 1e-9f)
            continue;
        const Vec3 s = origin - a;
        const float u = glm::dot(s, p) / det;
        const Vec3 q = glm::cross(s, e1);
        const float v = glm::dot(direction, q) / det;
        const float along = glm::dot(e2, q) / det;
        // The point is inside when u, v and 1 - u - v are all at least zero. A positive `along`
        // drops triangles behind the origin, and the smallest one is kept.
        if (u >= 0.0f && v >= 0.0f && u + v <= 1.0f && along > 0.0f && (!nearest || along < *nearest))
            nearest = along;
    }
    return nearest;
}

TEST_F(WormHeadTest, TheFaceEyesAndLidsHangOnABoneThatLooksWhereTheSegmentLooks) {
    host::GameObject& model = Part("Model");
    host::GameObject& neck = Part("Neck");
    host::GameObject& bone = Part(kHeadBoneName);
    ASSERT_EQ(neck.transform().Parent(), &model.transform());
    ASSERT_EQ(bone.transform().Parent(), &neck.transform());
    EXPECT_EQ(model.GetComponent<host::MeshFilter>()->SharedMesh(), styles_->pieces.Find("worm.head"))
        << "the part that never turns stays the segment's model";

    // The look-around aims its bone's -z; at rest that is the segment's front.
    const Vec3 ahead =
        model.transform().InverseTransformDirection(bone.transform().TransformDirection(Vec3(0, 0, -1)));
    // Going out through the bone and back in through the model cancels the head's place in the
    // level and leaves only the turn between the two, which takes -z to -x.
    EXPECT_LT(glm::distance(ahead, Vec3(-1, 0, 0)), 1e-5f);

    // Drawn where it was modelled, though it hangs on the turned bone.
    const auto face = styles_->pieces.Find("worm.head.face");
    // These vertices are in the bone's frame and those of the piece in the model's. They are
    // compared by index, so both meshes must list them in the same order.
    const auto& drawn = bone.GetComponent<host::MeshFilter>()->SharedMesh()->Vertices();
    ASSERT_EQ(drawn.size(), face->Vertices().size());
    // A sample of every 17th vertex: 0, 17, 34 and so on.
    for (size_t i = 0; i < drawn.size(); i += 17)
        EXPECT_LT(
            glm::distance(model.transform().InverseTransformPoint(bone.transform().TransformPoint(drawn[i])),
                          face->Vertices()[i]),
            1e-4f);

    const WormHeadLayout layout;
    // The front is the model's -x, so left and right lie along z and the other eye is the first
    // with its z negated.
    const struct {
        std::string_view name;
        Vec3 at;
    } eyes[] = {{kEyeName, layout.eye}, {kOtherEyeName, Vec3(layout.eye.x, layout.eye.y, -layout.eye.z)}};
    for (const auto& eye : eyes) {
        host::GameObject& object = Part(eye.name);
        EXPECT_EQ(object.transform().Parent(), &bone.transform()) << eye.name;
        EXPECT_LT(
            glm::distance(model.transform().InverseTransformPoint(object.transform().Position()), eye.at),
            1e-5f)
            << eye.name;
    }
    auto* lids = Part(kEyelidsName).GetComponent<host::SkinnedMeshRenderer>();
    ASSERT_NE(lids, nullptr);
    // The places are fixed because the weights are handed over by position, upper first, in the
    // lid test below.
    EXPECT_EQ(lids->sharedMesh->BlendShapeIndex("upper"), 0);
    EXPECT_EQ(lids->sharedMesh->BlendShapeIndex("lower"), 1);
    EXPECT_EQ(lids->sharedMesh->Validate(), "");
}

TEST_F(WormHeadTest, FaceAndLidsWearTheWormsColourAsItChangesWhileTheEyesKeepTheirs) {
    const std::string colours[] = {head_->pickupMaterial, style_->wormMaterials[1], ""};
    // The looks follow one another on the same head, so each has to replace the one before.
    for (const std::string& colour : colours) {
        SCOPED_TRACE(colour.empty() ? "the loose look" : colour);
        head_->gameObject().GetComponent<WormStateStyle>()->UpdateMaterial(colour);
        scene_.Step(1.0 / 64.0);
        const auto shown = MaterialOf(Part("Model"));
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(MaterialOf(Part(kHeadBoneName)), shown);
        EXPECT_EQ(MaterialOf(Part(kEyelidsName)), shown);
        EXPECT_EQ(MaterialOf(Part(kEyeName)), style_->Material("eyes"));
        EXPECT_EQ(MaterialOf(Part(kOtherEyeName)), style_->Material("eyes"));
    }
}

TEST_F(WormHeadTest, TheOtherEyeTurnsWithTheEye) {
    // The last turn is the rest pose, so the other eye also has to come back and not just follow
    // outward.
    const host::Quat turns[] = {host::Euler(0, 30, 0), host::Euler(-20, 10, 0), host::Euler(0, 0, 0)};
    for (const host::Quat& turn : turns) {
        Part(kEyeName).transform().SetLocalRotation(turn);
        scene_.Step(1.0 / 64.0);
        // The local rotations are equal and not mirrored, so both eyes look the same way.
        EXPECT_LT(host::Angle(Part(kOtherEyeName).transform().LocalRotation(), turn), 1e-3f);
    }
}

TEST_F(WormHeadTest, LidWeightsCoverTheEyeFromAboveAndBelow) {
    const auto& lids = *Part(kEyelidsName).GetComponent<host::SkinnedMeshRenderer>();
    const host::Mesh& mesh = *lids.sharedMesh;
    // Looking out of each eye in the bone's frame: -z is ahead, +y up.
    const float tilt = glm::radians(35.0f);
    // Up and down lie 35 degrees above and below straight ahead, and all three directions have
    // length 1.
    const Vec3 up(0, std::sin(tilt), -std::cos(tilt)), ahead(0, 0, -1),
        down(0, -std::sin(tilt), -std::cos(tilt));
    struct Case {
        const char* name;
        float upper, lower;
        bool coversUp, coversAhead, coversDown;
    };
    // Weights go up to 100. The upper lid alone covers ahead as well as up, while the lower one
    // covers only down even when fully shut, so at 70 the view ahead stays free.
    const Case cases[] = {
        {"open", 0, 0, false, false, false},
        {"upper lid shut", 100, 0, true, true, false},
        {"lower lid shut", 0, 100, false, false, true},
        {"looking at the camera", 0, 70, false, false, true},
        {"a blink", 100, 100, true, true, true},
    };
    std::vector<Vec3> positions;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float weights[] = {c.upper, c.lower};
        // The blended vertices land in `positions`, and the mesh is left untouched for the next
        // case.
        host::ApplyBlendShapes(mesh, weights, positions);
        for (std::string_view eye : {kEyeName, kOtherEyeName}) {
            // The eye is a direct child of the bone, so its local position is in the same frame as
            // the directions above.
            const Vec3 centre = Part(eye).transform().LocalPosition();
            // A hit means that a lid lies between the centre of the eye and what it would see that
            // way.
            EXPECT_EQ(Hit(mesh, positions, centre, up).has_value(), c.coversUp) << eye << " up";
            EXPECT_EQ(Hit(mesh, positions, centre, ahead).has_value(), c.coversAhead) << eye << " ahead";
            EXPECT_EQ(Hit(mesh, positions, centre, down).has_value(), c.coversDown) << eye << " down";
        }
    }
}

}  // namespace
}  // namespace annelid::testing
