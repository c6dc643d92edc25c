#pragma once

#include <cstdint>
#include <vector>

#include "host/core/math.h"

namespace host {

// A picture the 2D pass samples: a one-channel coverage map (the glyph atlas,
// drawn as the vertex colour times coverage) or straight RGBA (images). The
// owner bumps `version` after changing `pixels`, and the backend uploads again.
struct OverlayTexture {
    enum class Format { Alpha8, Rgba8 };

    OverlayTexture() : id(NextId()) {}
    OverlayTexture(const OverlayTexture&) = delete;
    OverlayTexture& operator=(const OverlayTexture&) = delete;

    Format format = Format::Alpha8;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // rows top first, 1 or 4 bytes a pixel
    uint64_t version = 1;
    const uint64_t id;  // never reused, so a backend's cache cannot mistake a new texture for a dead one

    static uint64_t NextId();
};

// One corner of a 2D quad: pixels from the top-left of the target, texture
// coordinates in 0..1 (top-left 0, 0), straight (not premultiplied) colour.
struct OverlayVertex {
    float x = 0.0f, y = 0.0f;
    float u = 0.0f, v = 0.0f;
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
};

struct OverlayRect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
};

// A run of quads on one texture, in drawing order.
struct OverlayBatch {
    const OverlayTexture* texture = nullptr;
    uint32_t firstQuad = 0;
    uint32_t quadCount = 0;
};

// What the 2D pass draws over the 3D picture, in order, alpha blended, with a
// pixel-exact orthographic projection. Cleared and refilled each frame; its
// buffers keep their capacity, so a steady screen allocates nothing.
class OverlayList {
public:
    void Clear();
    // `texture` must outlive the draw; consecutive quads on one texture share a batch.
    void AddQuad(const OverlayTexture& texture, OverlayRect rect, OverlayRect uv, Color color);

    const std::vector<OverlayVertex>& Vertices() const { return vertices_; }  // four a quad: TL, TR, BR, BL
    const std::vector<OverlayBatch>& Batches() const { return batches_; }
    size_t QuadCount() const { return vertices_.size() / 4; }
    bool Empty() const { return vertices_.empty(); }

private:
    std::vector<OverlayVertex> vertices_;
    std::vector<OverlayBatch> batches_;
};

}  // namespace host
