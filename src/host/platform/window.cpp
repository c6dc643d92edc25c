#include "host/platform/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "host/platform/driver_allocations.h"

namespace host {
namespace {

// glGetString returns null on failure, and building a std::string from null is undefined, so that
// case becomes empty text.
std::string GlString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

const char* FlavorName(GlFlavor flavor) {
    return flavor == GlFlavor::Core33 ? "OpenGL 3.3 core" : "OpenGL ES 3.0";
}

int Scaled(int size, float scale) {
    return std::max(static_cast<int>(std::lround(static_cast<float>(size) * scale)), 1);
}

}  // namespace

// Tries each allowed flavor in turn and gathers the reasons for failure into one message. The
// half-opened Window is owned from the start, so on an early return its destructor undoes just the
// steps that were reached.
std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
    std::unique_ptr<Window> window(new Window());
    [[maybe_unused]] DriverAllocations driverAllocations;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no video system for a window: ") + SDL_GetError();
        return nullptr;
    }
    window->videoStarted_ = true;
    std::string reasons;
    for (GlFlavor flavor : {GlFlavor::Core33, GlFlavor::Es30}) {
        if ((flavor == GlFlavor::Core33 && !settings.allowCore) ||
            (flavor == GlFlavor::Es30 && !settings.allowEs))
            continue;
        std::string why;
        if (window->CreateContext(settings, flavor, why))
            return window;
        reasons += (reasons.empty() ? "" : "; ") + std::string(FlavorName(flavor)) + ": " + why;
    }
    error = "no OpenGL 3.3 or OpenGL ES 3.0 context could be had (" +
            (reasons.empty() ? std::string("none allowed") : reasons) + ")";
    return nullptr;
}

bool Window::CreateContext(const WindowSettings& settings, GlFlavor flavor, std::string& error) {
    SDL_GL_ResetAttributes();
    if (flavor == GlFlavor::Core33) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The picture is drawn offscreen with its own depth buffer and samples; the window only shows it.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    flags |= settings.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(settings.width, 1), std::max(settings.height, 1), flags);
    if (!window_) {
        error = std::string("no window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = SDL_GetError();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    const bool desktop = epoxy_is_desktop_gl();
    const int version = epoxy_gl_version();
    const bool enough = flavor == GlFlavor::Core33 ? (desktop && version >= 33) : (!desktop && version >= 30);
    if (!enough) {
        error = "got version " + std::to_string(version / 10) + "." + std::to_string(version % 10) +
                (desktop ? "" : " ES");
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    flavor_ = flavor;
    directResolve_ = flavor == GlFlavor::Core33;
    glVersion_ = GlString(GL_VERSION);
    glRenderer_ = GlString(GL_RENDERER);
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
    SetVsync(settings.vsync);
    SetMsaa(settings.msaa);
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    BuildTargets();
    return true;
}

// Tears down in reverse order: the targets need the context, and the context needs the window.
Window::~Window() {
    if (context_) {
        DestroyTargets();
        SDL_GL_DeleteContext(context_);
    }
    if (window_)
        SDL_DestroyWindow(window_);
    if (videoStarted_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::SetSize(int width, int height) {
    SDL_SetWindowSize(window_, std::max(width, 1), std::max(height, 1));
    // With high-DPI displays the drawable can have more pixels than the window size just set, so
    // it is asked for and not assumed. The targets keep their old size until the next BeginFrame.
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
}

bool Window::SetVsync(bool on) {
    const bool accepted = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
    vsync_ = on && accepted;
    return accepted;
}

void Window::ShowCursor(bool shown) {
    if (window_)
        SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

void Window::SetMsaa(int samples) {
    msaaRequested_ = std::max(samples, 0);
}

void Window::SetRenderScale(float scale) {
    renderScale_ = std::clamp(scale, 0.25f, 1.0f);
}

// GL ignores the name 0 in deletes, so this also works before anything was built. A targetSamples_
// of -1 never equals a request, which is at least 0, so BeginFrame is bound to rebuild.
void Window::DestroyTargets() {
    GLuint framebuffers[] = {resolveFbo_, msaaFbo_};
    GLuint renderbuffers[] = {resolveColor_, resolveDepth_, msaaColor_, msaaDepth_};
    glDeleteFramebuffers(2, framebuffers);
    glDeleteRenderbuffers(4, renderbuffers);
    resolveFbo_ = resolveColor_ = resolveDepth_ = 0;
    msaaFbo_ = msaaColor_ = msaaDepth_ = 0;
    msaaSamples_ = 0;
    targetSamples_ = -1;
}

void Window::BuildTargets() {
    DestroyTargets();
    const int w = Scaled(width_, renderScale_);
    const int h = Scaled(height_, renderScale_);
    auto makeTarget = [&](int samples, GLuint& fbo, GLuint& color, GLuint& depth) {
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &color);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    };
    makeTarget(0, resolveFbo_, resolveColor_, resolveDepth_);

    // Ask for what the driver allows and step down until a multisampled target builds.
    int samples = std::min(msaaRequested_, maxSamples_);
    while (samples > 1) {
        if (makeTarget(samples, msaaFbo_, msaaColor_, msaaDepth_)) {
            GLint obtained = 0;
            glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
            glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &obtained);
            msaaSamples_ = obtained;
            break;
        }
        GLuint framebuffers[] = {msaaFbo_};
        GLuint renderbuffers[] = {msaaColor_, msaaDepth_};
        glDeleteFramebuffers(1, framebuffers);
        glDeleteRenderbuffers(2, renderbuffers);
        msaaFbo_ = msaaColor_ = msaaDepth_ = 0;
        samples /= 2;
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    targetWidth_ = w;
    targetHeight_ = h;
    targetSamples_ = msaaRequested_;
    targetScale_ = renderScale_;
}

uint32_t Window::FrameBuffer() const {
    return msaaFbo_ ? msaaFbo_ : resolveFbo_;
}

uint32_t Window::BeginFrame() {
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    if (Scaled(width_, renderScale_) != targetWidth_ || Scaled(height_, renderScale_) != targetHeight_ ||
        msaaRequested_ != targetSamples_ || renderScale_ != targetScale_)
        BuildTargets();
    glBindFramebuffer(GL_FRAMEBUFFER, FrameBuffer());
    glViewport(0, 0, targetWidth_, targetHeight_);
    resolved_ = false;
    return FrameBuffer();
}

void Window::Resolve() {
    if (!msaaFbo_ || resolved_)
        return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    glBlitFramebuffer(0, 0, targetWidth_, targetHeight_, 0, 0, targetWidth_, targetHeight_,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    resolved_ = true;
}

void Window::Present() {
    [[maybe_unused]] DriverAllocations driverAllocations;
    const bool stretched = targetWidth_ != width_ || targetHeight_ != height_;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Resolving straight onto the window saves a pass over the whole picture,
    // which a renderer without a GPU feels; a screenshot resolves it later. GLES
    // (and a driver that refuses) resolves only into a target of the same format.
    if (msaaFbo_ && !stretched && directResolve_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
        glBlitFramebuffer(0, 0, targetWidth_, targetHeight_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        if (glGetError() == GL_NO_ERROR) {
            SDL_GL_SwapWindow(window_);
            return;
        }
        directResolve_ = false;
    }
    Resolve();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, targetWidth_, targetHeight_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      stretched ? GL_LINEAR : GL_NEAREST);
    SDL_GL_SwapWindow(window_);
}

std::vector<uint8_t> Window::ReadPixels() {
    const int w = targetWidth_;
    const int h = targetHeight_;
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    Resolve();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows start at the bottom; pictures start at the top.
    const size_t row = static_cast<size_t>(w) * 4;
    std::vector<uint8_t> line(row);
    for (int y = 0; y < h / 2; ++y) {
        uint8_t* a = pixels.data() + static_cast<size_t>(y) * row;
        uint8_t* b = pixels.data() + static_cast<size_t>(h - 1 - y) * row;
        std::copy(a, a + row, line.begin());
        std::copy(b, b + row, a);
        std::copy(line.begin(), line.end(), b);
    }
    return pixels;
}

}  // namespace host
