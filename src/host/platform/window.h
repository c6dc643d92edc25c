#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace host {

enum class GlFlavor { Core33, Es30 };

struct WindowSettings {
    std::string title = "Annelid";
    int width = 1280;
    int height = 720;
    bool vsync = true;
    int msaa = 4;  // samples asked for; 0 or 1 is off
    bool resizable = true;
    bool visible = true;
    bool allowCore = true;  // try OpenGL 3.3 core
    bool allowEs = true;    // then OpenGL ES 3.0
};

// An SDL window with a GL context current on this thread. The game draws into
// an offscreen framebuffer of the window's size (multisampled when asked), so
// the sample count can change while running and a screenshot reads back
// exactly the picture shown; Present resolves it onto the window.
class Window {
public:
    // Opens the window and makes its context current: GL 3.3 core first, then
    // GLES 3.0. Null, with `error` saying why, when neither can be had.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    GlFlavor Flavor() const { return flavor_; }
    // The driver's own words, e.g. "4.5 (Core Profile) Mesa 22.3.6" and "llvmpipe (LLVM 15.0.6, 256 bits)".
    const std::string& GlVersion() const { return glVersion_; }
    const std::string& GlRendererName() const { return glRenderer_; }
    SDL_Window* Native() const { return window_; }

    // The drawable size in pixels, as of the last BeginFrame (or opening).
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetSize(int width, int height);

    // False when the driver refuses; vsync is then off.
    bool SetVsync(bool on);
    // The platform's pointer over the window (a no-op offscreen).
    void ShowCursor(bool shown);
    bool Vsync() const { return vsync_; }

    // Takes effect at the next BeginFrame. The count obtained can be lower than
    // asked (the driver's limit); 0 means off.
    void SetMsaa(int samples);
    int MsaaRequested() const { return msaaRequested_; }
    int MsaaSamples() const { return msaaSamples_; }

    // Draws the picture at this share of the window's size (0.25 to 1), and
    // stretches it onto the window; takes effect at the next BeginFrame.
    void SetRenderScale(float scale);
    float RenderScale() const { return renderScale_; }
    // The size of the picture drawn and read back, as of the last BeginFrame.
    int FrameWidth() const { return targetWidth_; }
    int FrameHeight() const { return targetHeight_; }

    // Follows the drawable's size, (re)builds the framebuffers if needed and
    // binds the one to draw into; returns its GL name.
    uint32_t BeginFrame();
    uint32_t FrameBuffer() const;
    // Resolves the multisampled picture (if any) into the single-sampled one,
    // once per frame drawn.
    void Resolve();
    // Shows the picture (resolved and stretched onto the window) and swaps.
    void Present();
    // The picture as RGBA, top row first, resolved first if need be.
    std::vector<uint8_t> ReadPixels();

private:
    Window() = default;
    bool CreateContext(const WindowSettings& settings, GlFlavor flavor, std::string& error);
    void DestroyTargets();
    void BuildTargets();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool videoStarted_ = false;
    GlFlavor flavor_ = GlFlavor::Core33;
    std::string glVersion_;
    std::string glRenderer_;
    int width_ = 0;
    int height_ = 0;
    bool vsync_ = false;
    int msaaRequested_ = 0;
    float renderScale_ = 1.0f;
    int msaaSamples_ = 0;
    int maxSamples_ = 0;

    // The single-sampled picture; the multisampled one exists only with MSAA on.
    uint32_t resolveFbo_ = 0;
    uint32_t resolveColor_ = 0;
    uint32_t resolveDepth_ = 0;
    uint32_t msaaFbo_ = 0;
    uint32_t msaaColor_ = 0;
    uint32_t msaaDepth_ = 0;
    int targetWidth_ = 0;
    int targetHeight_ = 0;
    int targetSamples_ = -1;
    float targetScale_ = 1.0f;
    bool resolved_ = false;       // the single-sampled picture holds this frame's
    bool directResolve_ = false;  // onto the window; desktop GL, until the driver refuses
};

}  // namespace host
