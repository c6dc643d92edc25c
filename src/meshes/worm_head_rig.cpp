/*
 * Builds an object tree below the model: a neck, the bone carrying the face, and the two eyes and
 * the lids as the bone's children. The face and the eye positions come in the segment's frame and
 * are carried into the bone's by the inverse of the neck's placement, so at rest they appear where
 * they were modelled. Turning the bone then moves face, eyes and lids together about the pivot,
 * while the model stays still.
 */
#include "meshes/worm_head_rig.h"

#include <array>
#include <string>

#include "host/render/combine_meshes.h"
#include "host/render/mesh_filter.h"
#include "host/render/renderer.h"
#include "meshes/eyelid_shape.h"
#include "meshes/look_components.h"

namespace annelid {

namespace {

// The neck's turn: the segment's front (-x) becomes the bone's -z.
const host::Quat kNeckTurn = host::Euler(0.0f, 90.0f, 0.0f);
// Lids a touch darker than the head they close over, so a closed eye still reads.
constexpr host::Color kLidShade{0.9f, 0.9f, 0.9f, 1.0f};

// `mesh` re-expressed in a frame placed by `frame`, so it is drawn where it was modelled.
std::shared_ptr<host::Mesh> Into(const std::shared_ptr<host::Mesh>& mesh, const host::Mat4& frame) {
    // A part without a mesh stays null; its object is still created, with nothing in its filter.
    if (!mesh)
        return nullptr;
    // The inverse cancels the frame: a vertex at the pivot lands on the origin, and the bone's
    // placement puts it back. The result is a new mesh, so the source stays usable elsewhere.
    const host::CombineInstance placed{mesh, glm::inverse(frame)};
    auto moved = std::make_shared<host::Mesh>(mesh->Name());
    host::CombineMeshes(*moved, std::span<const host::CombineInstance>(&placed, 1));
    return moved;
}

// With the default layout the eye (-0.27, 0.57, 0.17) is (-0.29, 0.18, 0.17) from the pivot, and
// undoing the neck's turn gives (-0.17, 0.18, -0.29).
host::Vec3 Into(const host::Mat4& frame, host::Vec3 point) {
    return host::Vec3(glm::inverse(frame) * host::Vec4(point, 1.0f));
}

host::GameObject& Child(host::Scene& scene, host::GameObject& parent, std::string_view name) {
    host::GameObject& child = scene.NewObject(std::string(name), &parent.transform());
    child.SetLayer(parent.Layer());
    return child;
}

host::GameObject& Drawn(host::Scene& scene, host::GameObject& parent, std::string_view name,
                        std::shared_ptr<host::Mesh> mesh, std::shared_ptr<host::Material> material) {
    host::GameObject& child = Child(scene, parent, name);
    child.AddComponent<host::MeshFilter>().SetSharedMesh(std::move(mesh));
    child.AddComponent<host::MeshRenderer>().SetSharedMaterial(std::move(material));
    return child;
}

void Skin(host::GameObject& part, host::Renderer* source) {
    auto& skin = part.AddComponent<WormSkin>();
    skin.source = source;
    skin.Apply();
}

}  // namespace

host::GameObject& BuildWormHeadRig(host::Scene& scene, host::GameObject& model, const WormHeadParts& parts,
                                   const WormHeadLayout& layout) {
    auto* modelRenderer = model.GetComponent<host::Renderer>();
    const std::shared_ptr<host::Material> skin = modelRenderer ? modelRenderer->SharedMaterial() : nullptr;

    host::GameObject& neck = Child(scene, model, "Neck");
    neck.transform().SetLocalPositionAndRotation(layout.pivot, kNeckTurn);
    // Must repeat the neck's placement exactly, since the meshes and points below are converted
    // with it. The bone gets no placement of its own here, so the neck's frame serves for both.
    const host::Mat4 boneFrame = host::TRS(layout.pivot, kNeckTurn, host::Vec3(1.0f));

    host::GameObject& bone = Drawn(scene, neck, kHeadBoneName, Into(parts.face, boneFrame), skin);
    Skin(bone, modelRenderer);

    const host::Vec3 mirrored(layout.eye.x, layout.eye.y, -layout.eye.z);
    const std::array<host::Vec3, 2> eyes{Into(boneFrame, layout.eye), Into(boneFrame, mirrored)};
    // Modelled looking toward -x, drawn in the bone's frame where -z is ahead.
    const std::shared_ptr<host::Mesh> eyeMesh =
        Into(parts.eye, host::TRS(host::Vec3(0.0f), kNeckTurn, host::Vec3(1.0f)));
    // Both eyes share one mesh, so the second is a shifted copy and not a mirrored one.
    host::GameObject& eye = Drawn(scene, bone, kEyeName, eyeMesh, parts.eyeMaterial);
    eye.transform().SetLocalPosition(eyes[0]);
    host::GameObject& other = Drawn(scene, bone, kOtherEyeName, eyeMesh, parts.eyeMaterial);
    other.transform().SetLocalPosition(eyes[1]);
    // Holds the address of the first eye's transform, so that eye has to be created before this
    // one.
    other.AddComponent<EyeTwin>().twin = &eye.transform();

    host::GameObject& lids = Child(scene, bone, kEyelidsName);
    auto& lidRenderer = lids.AddComponent<host::SkinnedMeshRenderer>();
    lidRenderer.sharedMesh = MakeEyelids(eyes, layout.eyeRadius, layout.lidRadius, kLidShade);
    lidRenderer.SetSharedMaterial(skin);
    Skin(lids, modelRenderer);
    return bone;
}

}  // namespace annelid
