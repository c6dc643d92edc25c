#include "host/render/null_overlay_renderer.h"

namespace host {

void NullOverlayRenderer::DrawOverlay(const OverlayList& overlay, const RenderTarget& target) {
    width_ = target.width;
    height_ = target.height;
    vertices_ = overlay.Vertices();
    batches_ = overlay.Batches();
    ++frames_;
}

}  // namespace host
