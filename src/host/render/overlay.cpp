#include "host/render/overlay.h"

#include <atomic>

namespace host {

uint64_t OverlayTexture::NextId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

void OverlayList::Clear() {
    vertices_.clear();
    batches_.clear();
}

void OverlayList::AddQuad(const OverlayTexture& texture, OverlayRect rect, OverlayRect uv, Color color) {
    if (rect.width <= 0.0f || rect.height <= 0.0f || color.a <= 0.0f)
        return;
    const uint32_t quad = static_cast<uint32_t>(QuadCount());
    if (batches_.empty() || batches_.back().texture != &texture)
        batches_.push_back({&texture, quad, 0});
    ++batches_.back().quadCount;
    const float x1 = rect.x + rect.width, y1 = rect.y + rect.height;
    const float u1 = uv.x + uv.width, v1 = uv.y + uv.height;
    vertices_.push_back({rect.x, rect.y, uv.x, uv.y, color.r, color.g, color.b, color.a});
    vertices_.push_back({x1, rect.y, u1, uv.y, color.r, color.g, color.b, color.a});
    vertices_.push_back({x1, y1, u1, v1, color.r, color.g, color.b, color.a});
    vertices_.push_back({rect.x, y1, uv.x, v1, color.r, color.g, color.b, color.a});
}

}  // namespace host
