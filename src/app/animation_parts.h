#pragma once

#include "animation/keyframe_clip.h"
#include "animation/level_animations.h"
#include "meshes/level_style.h"

namespace annelid {

// The extra shapes of a level's animations in the colours of its style: the
// laser beam in the power colour, butterflies, the victory banner and stars,
// with the clips' victory animation. `style` may be null (plain colours).
LevelAnimationParts MakeAnimationParts(const LevelStyle* style, const ClipLibrary& clips);

}  // namespace annelid
