#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "animation/keyframe_clip.h"
#include "app/level_scene.h"
#include "host/platform/window.h"
#include "host/render/gl/gl_renderer.h"
#include "input/move_script.h"
#include "levelfile/level_file.h"
#include "meshes/styles.h"

namespace {

// The shipped level with the most cells: the heaviest picture and model.
std::filesystem::path LargestLevel() {
    std::filesystem::path best;
    uintmax_t bestSize = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ANNELID_CONTENT_DIR "/levels")) {
        if (entry.path().extension() != ".json")
            continue;
        if (entry.file_size() > bestSize) {
            bestSize = entry.file_size();
            best = entry.path();
        }
    }
    return best;
}

struct Offscreen {
    std::unique_ptr<host::Window> window;
    std::unique_ptr<host::GLRenderer> renderer;

    static Offscreen& Get() {
        static Offscreen offscreen = [] {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
            Offscreen o;
            host::WindowSettings settings;
            settings.visible = false;
            std::string error;
            o.window = host::Window::Open(settings, error);
            if (o.window)
                o.renderer = host::GLRenderer::Create(error);
            if (!o.renderer)
                std::fprintf(stderr, "no offscreen GL: %s\n", error.c_str());
            return o;
        }();
        return offscreen;
    }
    void Draw(const host::Scene& scene) {
        const uint32_t framebuffer = window->BeginFrame();
        renderer->Render(scene, {window->Width(), window->Height(), framebuffer});
    }
};

// From reading the content to the first drawn frame, with the window already open.
void BM_LevelStartToFirstFrame(benchmark::State& state) {
    Offscreen& gl = Offscreen::Get();
    if (!gl.renderer) {
        state.SkipWithError("no GL context");
        return;
    }
    const std::filesystem::path level = LargestLevel();
    for (auto _ : state) {
        host::LoadErrors errors;
        auto styles = annelid::LoadStyles(ANNELID_CONTENT_DIR, errors);
        host::ComponentRegistry registry;
        annelid::RegisterGameComponents(registry);
        annelid::LevelLoad load = annelid::LoadLevelFile(level, registry);
        annelid::ClipLibrary clips;
        if (!styles || !load.file ||
            !clips.LoadFolder(ANNELID_CONTENT_DIR "/animations", errors, &registry)) {
            state.SkipWithError("content did not load");
            return;
        }
        annelid::LevelScene scene(*load.file, registry, *styles, clips, nullptr,
                                  std::make_unique<host::SimClock>(1.0 / 60.0));
        scene.Frame();
        gl.Draw(scene.scene());
        gl.window->Resolve();
    }
    state.SetLabel(level.filename().string());
}
BENCHMARK(BM_LevelStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// One frame of the largest level at 1280x720 while the worm keeps moving:
// the rules, the presentation and the draw submission, without waiting for the GPU.
void BM_LevelFrame(benchmark::State& state) {
    Offscreen& gl = Offscreen::Get();
    if (!gl.renderer) {
        state.SkipWithError("no GL context");
        return;
    }
    host::LoadErrors errors;
    auto styles = annelid::LoadStyles(ANNELID_CONTENT_DIR, errors);
    host::ComponentRegistry registry;
    annelid::RegisterGameComponents(registry);
    annelid::LevelLoad load = annelid::LoadLevelFile(LargestLevel(), registry);
    annelid::ClipLibrary clips;
    if (!styles || !load.file || !clips.LoadFolder(ANNELID_CONTENT_DIR "/animations", errors, &registry)) {
        state.SkipWithError("content did not load");
        return;
    }
    annelid::LevelScene scene(*load.file, registry, *styles, clips, nullptr,
                              std::make_unique<host::SimClock>(1.0 / 60.0));
    const annelid::MoveInput pattern[] = {annelid::MoveInput::Left, annelid::MoveInput::Right,
                                          annelid::MoveInput::Up, annelid::MoveInput::Down};
    int frame = 0;
    for (auto _ : state) {
        if (frame % 20 == 0)
            scene.scripted()->Give(pattern[(frame / 20) % 4]);
        scene.Frame();
        gl.Draw(scene.scene());
        ++frame;
        if (frame % 60 == 0) {
            state.PauseTiming();
            gl.window->Resolve();  // let the driver catch up outside the measured time
            state.ResumeTiming();
        }
    }
    state.SetLabel(LargestLevel().filename().string());
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMillisecond);

}  // namespace
