// Opens a window with a few lit, vertex-coloured boxes, or renders them
// headless: render-demo --offscreen --screenshot out.png [--size WxH] [--msaa N] [--es]

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/core/scene.h"
#include "host/core/transform.h"
#include "host/platform/window.h"
#include "host/render/camera.h"
#include "host/render/gl/gl_renderer.h"
#include "host/render/gl/png_writer.h"
#include "host/render/light.h"
#include "host/render/mesh_filter.h"
#include "host/render/primitives.h"
#include "host/render/renderer.h"
#include "host/render/screen_effect.h"
#include "host/render/shader_globals.h"

namespace {

// Defaults hold for each flag left off the command line, so a plain run opens a 1280x720 window
// with 4 MSAA samples requested. An empty `screenshot` means no PNG is written.
struct Options {
    bool offscreen = false;
    std::string screenshot;
    int width = 1280;
    int height = 720;
    int msaa = 4;
    bool es = false;
};

// The text is copied into a std::string because sscanf needs a terminated string, which a
// string_view does not promise. "800x600" gives 800 and 600; "800" fills only one field and
// "0x600" fails the range check, so both are refused.
bool ParseSize(std::string_view text, int& width, int& height) {
    return std::sscanf(std::string(text).c_str(), "%dx%d", &width, &height) == 2 && width > 0 && height > 0;
}

// Returns false at the first unknown flag, missing value or bad size; main then prints the usage
// text and exits with 2. Options read before that point stay changed.
bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Captures `i` by reference, so taking a value also steps the loop past it: with "--size
        // 800x600" at index 1, `i` becomes 2 and the loop resumes at 3. At the end of the
        // arguments it returns null and leaves `i` alone.
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--offscreen") {
            options.offscreen = true;
        } else if (arg == "--es") {
            options.es = true;
        } else if (arg == "--screenshot") {
            const char* value = next();
            if (!value)
                return false;
            options.screenshot = value;
        } else if (arg == "--size") {
            const char* value = next();
            if (!value || !ParseSize(value, options.width, options.height))
                return false;
        } else if (arg == "--msaa") {
            const char* value = next();
            if (!value)
                return false;
            options.msaa = std::atoi(value);
        } else {
            return false;
        }
    }
    return true;
}

// The colour goes into the mesh, so boxes of different colours can share one material. The
// renderer is returned so that the caller can attach per-box properties.
host::Renderer& AddBox(host::Scene& scene, const char* name, host::Vec3 position, host::Vec3 size,
                       host::Color color, const std::shared_ptr<host::Material>& material) {
    host::GameObject& go = scene.NewObject(name);
    go.transform().SetPosition(position);
    go.AddComponent<host::MeshFilter>().mesh = host::MakeBoxMesh(size, color, name);
    auto& renderer = go.AddComponent<host::MeshRenderer>();
    renderer.SetSharedMaterial(material);
    return renderer;
}

void BuildScene(host::Scene& scene) {
    auto material = std::make_shared<host::Material>();
    // Taking each box as centred on its position, the heights make them all rest on the ground:
    // its top is at -0.55 + 0.05 = -0.5, and "Tall" has its bottom at 0.5 - 1 = -0.5.
    AddBox(scene, "Ground", {0, -0.55f, 0}, {9, 0.1f, 7}, {0.55f, 0.62f, 0.45f, 1}, material);
    AddBox(scene, "Red", {-2, 0, 0}, {1, 1, 1}, {0.85f, 0.25f, 0.2f, 1}, material);
    AddBox(scene, "Blue", {0, 0, 1}, {1, 1, 1}, {0.25f, 0.4f, 0.85f, 1}, material);
    AddBox(scene, "Tall", {2, 0.5f, 0}, {1, 2, 1}, {0.9f, 0.8f, 0.3f, 1}, material);
    // A property block sets `_SEL` for this box alone; setting it on the shared material would
    // reach the other boxes too.
    host::PropertyBlock selected;
    selected.SetFloat("_SEL", 1.0f);
    AddBox(scene, "Selected", {0, 0, -1.5f}, {1, 1, 1}, {0.3f, 0.75f, 0.35f, 1}, material)
        .SetPropertyBlock(selected);
    host::ShaderGlobals::SetColor("_POWER", {1.0f, 0.7f, 0.2f, 1});
    host::PropertyBlock powered;
    powered.SetFloat("_Active", 1.0f);
    AddBox(scene, "Powered", {-2, -0.3f, -1.8f}, {0.6f, 0.4f, 0.6f}, {1, 1, 1, 0}, material)
        .SetPropertyBlock(powered);

    host::GameObject& camera = scene.NewObject("Camera");
    camera.SetTag(std::string(host::Camera::kMainCameraTag));
    camera.transform().SetPosition({0, 6, -7});
    // The direction is the negated camera position, which aims the view at the origin. Change both
    // together to keep the scene centred.
    camera.transform().SetRotation(host::LookRotation(host::Vec3(0, -6, 7)));
    camera.AddComponent<host::Camera>().backgroundColor = {0.16f, 0.2f, 0.28f, 1};
    camera.AddComponent<host::ScreenEffect>().SetState(0.0f);

    host::GameObject& sun = scene.NewObject("Sun");
    sun.transform().SetRotation(host::Euler(50, 35, 0));
    sun.AddComponent<host::Light>();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(
            stderr,
            "usage: render-demo [--offscreen] [--screenshot FILE.png] [--size WxH] [--msaa N] [--es]\n");
        return 2;
    }
    // SDL reads this hint when its video subsystem starts, so it has to be set before the window
    // is opened.
    if (options.offscreen)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");

    host::WindowSettings settings;
    settings.title = "Annelid render demo";
    settings.width = options.width;
    settings.height = options.height;
    settings.msaa = options.msaa;
    settings.allowCore = !options.es;
    settings.visible = !options.offscreen;
    std::string error;
    auto window = host::Window::Open(settings, error);
    if (!window) {
        std::fprintf(stderr, "render-demo: %s\n", error.c_str());
        return 1;
    }
    auto renderer = host::GLRenderer::Create(error);
    if (!renderer) {
        std::fprintf(stderr, "render-demo: %s\n", error.c_str());
        return 1;
    }
    std::printf("GL %s on %s, %d MSAA samples\n", window->GlVersion().c_str(),
                window->GlRendererName().c_str(), window->MsaaSamples());

    host::Scene scene;
    BuildScene(scene);
    // Looked up by name, so renaming the box in BuildScene stops the spin without an error; the
    // null check in the loop covers that case.
    host::GameObject* spinner = scene.FindByName("Blue");

    const bool interactive = !options.offscreen;
    bool running = true;
    for (int frame = 0; running; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            // Quitting only clears the flag: the current frame is still stepped, drawn and
            // presented before the loop ends.
            if (event.type == SDL_QUIT || (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE))
                running = false;
        }
        // The angle comes from the frame number, not from a clock, so the spin speed follows the
        // loop rate. Offscreen runs leave the box unturned.
        if (interactive && spinner)
            spinner->transform().SetRotation(host::Euler(0, static_cast<float>(frame), 0));
        scene.Step(1.0 / 60.0);
        const uint32_t fbo = window->BeginFrame();
        renderer->Render(scene, {window->Width(), window->Height(), fbo});
        // Offscreen runs draw two frames, 0 and 1, then leave without presenting the second.
        if (!interactive && frame >= 1) {
            window->Resolve();
            break;
        }
        window->Present();
    }
    if (!options.screenshot.empty()) {
        window->Resolve();
        // The size comes from the window, as it did for rendering, and not from the requested
        // options.
        if (!host::WritePng(options.screenshot, window->Width(), window->Height(), window->ReadPixels(),
                            error)) {
            std::fprintf(stderr, "render-demo: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
