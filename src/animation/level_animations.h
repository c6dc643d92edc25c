#pragma once

#include <memory>

#include "animation/keyframe_clip.h"
#include "host/core/curve.h"
#include "host/core/game_object.h"
#include "host/core/scene.h"
#include "host/render/material.h"
#include "host/render/mesh.h"

namespace annelid {

// The shapes the level's animations draw beyond the objects' own models,
// supplied by whoever knows the level's style. A missing mesh leaves that part
// out; the animation still runs on what it has.
struct LevelAnimationParts {
    std::shared_ptr<host::Material> material;
    std::shared_ptr<host::Mesh> laserBeam;  // one unit along +z from the origin
    std::shared_ptr<host::Mesh> butterfly;  // flying along +y, wings spread along x; blend shape 0 folds them
    std::shared_ptr<host::Mesh> banner;     // the victory banner
    std::shared_ptr<host::Mesh> star;       // one star of the victory ring
    std::shared_ptr<const KeyframeClip> victory;
    int butterflies = 3;

    // Unlit, so rays, beams and bolts read as light; without it they take `material`.
    std::shared_ptr<host::Material> glowMaterial;
    // Where the laser's ray leaves its machine, above the cell.
    float laserHeight = 0.42f;
    // A laser link's beam, one unit along +y with up along +z, and the nozzle
    // toward +y it leaves from.
    std::shared_ptr<host::Mesh> linkBeam;
    std::shared_ptr<host::Mesh> linkBeamSide;
    // A wireless bolt, one unit along +y with up along +z, and the glow round a powered link.
    std::shared_ptr<host::Mesh> wireBolt;
    std::shared_ptr<host::Mesh> wireBlob;

    // The height over time of a worm segment in use, each segment a quarter
    // second behind the one before; none keeps the worms at rest.
    host::AnimationCurve wormBob;
    // A pushed block's width for the distance it still has to glide.
    host::AnimationCurve pushSquash = host::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    // Butterflies fly this far above the cells they aim at and cast no shadow
    // on the board, so they never hide or darken what the player reads.
    float butterflyHeight = 2.0f;
};

// Brings a dressed level to life: motion on worm segments and pushable blocks
// (they take over from the looks' cell placement), the machine animations,
// the look-around on heads, butterflies over the grid and a switched-off
// victory animation. Call once, after the looks are built and before the
// first frame. Returns the victory object for the level loop's
// `winAnimation`.
host::GameObject& AddLevelAnimations(host::Scene& scene, host::GameObject& levelRoot,
                                     const LevelAnimationParts& parts);

// Brings one dressed object that joins the level during play (a grown body) to
// life as AddLevelAnimations does the level's own: it starts on its cell.
void AnimateLevelObject(host::Scene& scene, host::GameObject& object, const LevelAnimationParts& parts);

}  // namespace annelid
