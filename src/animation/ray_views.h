#pragma once

#include "animation/beam_animation.h"
#include "animation/laser_animation.h"
#include "animation/wirless_animation.h"
#include "host/core/game_object.h"
#include "host/core/scene.h"

namespace annelid {

struct LevelAnimationParts;

// Hangs the drawn parts of the power animations on a dressed machine, in the
// parts' glowing material; a part without a mesh is left out and its animation
// runs on without it.

// The destroying laser's ray, at the emitter's height, drawn in until it fires.
void AddLaserRay(host::Scene& scene, host::GameObject& machine, LaserAnimation& animation,
                 const LevelAnimationParts& parts);
// One beam and one side nozzle per direction of a laser link, along the grid
// directions whichever way the link itself faces.
void AddLinkBeams(host::Scene& scene, host::GameObject& link, BeamAnimation& animation,
                  const LevelAnimationParts& parts);
// The bolt template and the blob of a wireless link, both out of sight until
// the link is powered.
void AddWirelessBolts(host::Scene& scene, host::GameObject& link, WirlessAnimation& animation,
                      const LevelAnimationParts& parts);

}  // namespace annelid
