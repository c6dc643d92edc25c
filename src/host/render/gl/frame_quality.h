#pragma once

#include "host/platform/window.h"
#include "host/render/gl/gl_renderer.h"
#include "host/render/render_quality.h"

namespace host {

// Sets a quality on the window (samples, picture size) and the renderer (shadows) together.
void ApplyRenderQuality(const RenderQuality& quality, Window& window, GLRenderer& renderer);

// Binds the window's picture for this frame and says where to draw it.
RenderTarget BeginWindowFrame(Window& window);

}  // namespace host
