#pragma once

#include <vector>

#include "host/render/overlay.h"
#include "host/render/render_backend.h"

namespace host {

// The 2D pass without a GPU: keeps a copy of the last list it was given, for
// tests and headless runs.
class NullOverlayRenderer final : public IOverlayRenderer {
public:
    void DrawOverlay(const OverlayList& overlay, const RenderTarget& target) override;

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<OverlayVertex>& Vertices() const { return vertices_; }
    const std::vector<OverlayBatch>& Batches() const { return batches_; }
    size_t QuadCount() const { return vertices_.size() / 4; }
    int FrameCount() const { return frames_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<OverlayVertex> vertices_;
    std::vector<OverlayBatch> batches_;
    int frames_ = 0;
};

}  // namespace host
