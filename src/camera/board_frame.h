#pragma once

#include <cstdint>
#include <optional>

#include "host/render/camera.h"

namespace annelid {

// A rectangle of pixels, origin top left, both corners included.
struct PixelRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
};

// Where a level's grid of `width` x `height` cells lies in the camera's
// picture: the rectangle enclosing the projections of its four outer corners
// (cell (x, y) is centred on the scene point (x, 0, y)). Nothing when a corner
// is behind the camera.
std::optional<PixelRect> ProjectedBoard(const host::Camera& camera, int32_t width, int32_t height);

}  // namespace annelid
