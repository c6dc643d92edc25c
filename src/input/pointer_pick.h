#pragma once

#include <functional>
#include <optional>

#include "host/core/game_object.h"
#include "host/core/math.h"
#include "host/core/scene.h"

namespace annelid {

// Finds the scene object under a screen pixel (bottom-left origin), usually
// by casting a camera ray into the scene; null when nothing is hit. Whoever
// owns the camera supplies it, so input needs no renderer or camera type.
using ScenePicker = std::function<host::GameObject*(host::Vec2 pixel)>;

// Where the player points, in pixels: the first finger while one is on the
// screen (or lifted in this frame, when a tap's Select is written), otherwise
// the mouse pointer. Nothing when the scene has no input.
std::optional<host::Vec2> PointerPosition(const host::Scene& scene);

// The object `picker` finds at the pointer; null without input, picker or hit.
host::GameObject* PickAtPointer(const host::Scene& scene, const ScenePicker& picker);

}  // namespace annelid
