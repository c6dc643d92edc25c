#include "host/render/gl/frame_quality.h"

namespace host {

void ApplyRenderQuality(const RenderQuality& quality, Window& window, GLRenderer& renderer) {
    window.SetMsaa(quality.msaaSamples);
    window.SetRenderScale(quality.renderScale);
    renderer.SetQuality(quality);
}

RenderTarget BeginWindowFrame(Window& window) {
    const uint32_t framebuffer = window.BeginFrame();
    return RenderTarget{window.Width(), window.Height(), framebuffer, window.FrameWidth(),
                        window.FrameHeight()};
}

}  // namespace host
