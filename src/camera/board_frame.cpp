#include "camera/board_frame.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace annelid {

std::optional<PixelRect> ProjectedBoard(const host::Camera& camera, int32_t width, int32_t height) {
    if (width <= 0 || height <= 0)
        return std::nullopt;
    float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
    float bottom = left, top = right;
    for (float x : {-0.5f, static_cast<float>(width) - 0.5f}) {
        for (float z : {-0.5f, static_cast<float>(height) - 0.5f}) {
            const host::Vec3 p = camera.WorldToScreenPoint(host::Vec3(x, 0.0f, z));
            if (!(p.z > 0.0f))
                return std::nullopt;
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            bottom = std::min(bottom, p.y);
            top = std::max(top, p.y);
        }
    }
    // Screen points count up from the bottom; pictures are read from the top.
    const float rows = static_cast<float>(camera.PixelHeight());
    return PixelRect{static_cast<int>(std::floor(left)), static_cast<int>(std::floor(rows - top)),
                     static_cast<int>(std::floor(right)), static_cast<int>(std::floor(rows - bottom))};
}

}  // namespace annelid
