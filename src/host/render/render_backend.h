#pragma once

#include <cstdint>

namespace host {

class Scene;
class OverlayList;

// Where a frame is drawn: its size in pixels and, for a GPU backend, the
// framebuffer to draw into (0 is the window's own). A picture drawn smaller
// than the window and stretched onto it gives its own size as the viewport,
// while cameras keep the window's pixels so that pointer positions still match.
struct RenderTarget {
    int width = 0;
    int height = 0;
    uint32_t framebuffer = 0;
    int viewportWidth = 0;  // 0 is the full width
    int viewportHeight = 0;
};

// Draws a scene: every enabled camera in depth order, each drawing the active,
// enabled renderers on the layers of its culling mask, then the screen effects.
class IRenderer {
public:
    virtual ~IRenderer() = default;
    virtual void Render(const Scene& scene, const RenderTarget& target) = 0;
};

// Draws the 2D layer (menus, text) over a picture already drawn into `target`,
// before it is shown or read back.
class IOverlayRenderer {
public:
    virtual ~IOverlayRenderer() = default;
    virtual void DrawOverlay(const OverlayList& overlay, const RenderTarget& target) = 0;
};

}  // namespace host
