#pragma once

#include "tween/tween_containers.h"

namespace host {
class UiWidget;
}

// The entry point of every chain: target, Tween, then the builders, in one
// expression. A new chain starts at the current game clock and is already in
// the scene's executor, so its steps must all be appended before the next frame.
namespace annelid::tween {

TweenTransformContainer& Tween(host::Transform& target);
TweenMaskableGraphicContainer& Tween(MaskableGraphic target);
// A drawn widget: its tint.
TweenMaskableGraphicContainer& Tween(host::UiWidget& target);
TweenSkinnedMeshContainer& Tween(host::SkinnedMeshRenderer& target);

}  // namespace annelid::tween
