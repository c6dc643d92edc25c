#pragma once

#include <memory>
#include <string_view>

#include "host/core/game_object.h"
#include "host/core/math.h"
#include "host/core/scene.h"
#include "host/render/material.h"
#include "host/render/mesh.h"

namespace annelid {

// What a worm head is made of beyond its model, the part that never turns.
struct WormHeadParts {
    // Turns with the head bone; modelled in the segment's frame like the model.
    std::shared_ptr<host::Mesh> face;
    // One eye about its own centre, looking toward -x; drawn once per eye.
    std::shared_ptr<host::Mesh> eye;
    std::shared_ptr<host::Material> eyeMaterial;
};

// Where the parts sit in the segment's frame (standing on y = 0, front toward -x).
struct WormHeadLayout {
    // The head bone turns about this point, the middle of the head.
    host::Vec3 pivot{0.02f, 0.39f, 0.0f};
    // The eye on the +z side; the other is its mirror image.
    host::Vec3 eye{-0.27f, 0.57f, 0.17f};
    // The ball of the eye piece, which the lids close over, and the lids' shell
    // (clear of the pupil and of the other eye's lids).
    float eyeRadius = 0.13f;
    float lidRadius = 0.16f;
};

// The objects the head's look-around drives, found under the model by name.
inline constexpr std::string_view kHeadBoneName = "Bone";
inline constexpr std::string_view kEyeName = "Eye";
inline constexpr std::string_view kOtherEyeName = "OtherEye";
inline constexpr std::string_view kEyelidsName = "Lids";

// Rigs a head below its model: a neck turned so that its -z looks where the
// segment looks (the frame the look-around aims in), the head bone on it with
// the face, the two eyes and the eyelids (blend shapes 0 upper, 1 lower). The
// face and lids take the material of the model's renderer, and keep it.
// Returns the bone.
host::GameObject& BuildWormHeadRig(host::Scene& scene, host::GameObject& model, const WormHeadParts& parts,
                                   const WormHeadLayout& layout = {});

}  // namespace annelid
