#include <SDL.h>
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "animation/keyframe_clip.h"
#include "app/game_content.h"
#include "app/game_world.h"
#include "app/level_scene.h"
#include "host/platform/window.h"
#include "host/render/gl/gl_renderer.h"
#include "input/move_script.h"
#include "levelfile/level_file.h"
#include "meshes/styles.h"
#include "persistence/game_files.h"

namespace {

// The shipped level with the most cells: the heaviest picture and model.
std::filesystem::path LargestLevel() {
    std::filesystem::path best;
    uintmax_t bestSize = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ANNELID_CONTENT_DIR "/levels")) {
        if (entry.path().extension() != ".json")
            continue;
        // File size stands in for the cell count. The strict comparison keeps the first of two
        // equal files, and with no .json file the path stays empty.
        if (entry.file_size() > bestSize) {
            bestSize = entry.file_size();
            best = entry.path();
        }
    }
    return best;
}

struct Offscreen {
    // Declared before the renderer so that it is destroyed after it.
    std::unique_ptr<host::Window> window;
    std::unique_ptr<host::GLRenderer> renderer;

    static Offscreen& Get() {
        static Offscreen offscreen = [] {
            // SDL reads this hint when its video system starts, so it must be set before the
            // window opens.
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
            Offscreen o;
            host::WindowSettings settings;
            settings.visible = false;
            std::string error;
            o.window = host::Window::Open(settings, error);
            // A failed window leaves the renderer null too, so callers need to test only the
            // renderer.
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

// A data folder holding a save without a level in progress: the intro seen,
// the first slot open. Made once by a short run of the game itself.
const std::filesystem::path& MapSaveFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "annelid-bench-XXXXXX").string();
        std::filesystem::path made = ::mkdtemp(pattern.data());
        const std::string command = std::string("'") + ANNELID_GAME + "' --offscreen --frames 1 --content '" +
                                    ANNELID_CONTENT_DIR + "' --data-dir '" + made.string() +
                                    "' --screenshot '" + (made / "first.png").string() + "' > /dev/null 2>&1";
        if (std::system(command.c_str()) != 0)
            std::fprintf(stderr, "the game did not make its save\n");
        return made;
    }();
    return folder;
}

// From reading the content to the first drawn frame, with the window already open.
void BM_LevelStartToFirstFrame(benchmark::State& state) {
    annelid::UseGameFolder(MapSaveFolder());  // a level alone reads the save too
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
    annelid::UseGameFolder(MapSaveFolder());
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

// The `annelid` process from exec to exit: offscreen 1280x720, a save without a
// level in progress, one frame of the planet drawn (and written as PNG).
void BM_ColdStartToFirstPlanetFrame(benchmark::State& state) {
    const std::filesystem::path& data = MapSaveFolder();
    const std::string picture = (data / "planet.png").string();
    const std::string content = ANNELID_CONTENT_DIR;
    const std::string folder = data.string();
    std::vector<std::string> args = {ANNELID_GAME, "--offscreen", "--size",       "1280x720",
                                     "--frames",   "1",           "--content",    content,
                                     "--data-dir", folder,        "--screenshot", picture};
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        pid_t pid = 0;
        if (::posix_spawn(&pid, ANNELID_GAME, nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("could not start the game");
            return;
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game failed");
            return;
        }
    }
}
BENCHMARK(BM_ColdStartToFirstPlanetFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

// One frame on the planet at 1280x720 while the map turns: the flow, the slots,
// the camera and the draw submission, without waiting for the GPU.
void BM_PlanetFrame(benchmark::State& state) {
    Offscreen& gl = Offscreen::Get();
    if (!gl.renderer) {
        state.SkipWithError("no GL context");
        return;
    }
    annelid::UseGameFolder(MapSaveFolder());
    host::LoadErrors errors;
    auto content = annelid::GameContent::Load(ANNELID_CONTENT_DIR, errors);
    if (!content) {
        state.SkipWithError("content did not load");
        return;
    }
    annelid::GameWorld world(*content, nullptr, std::make_unique<host::SimClock>(1.0 / 60.0));
    world.game().RunFor(3.0, [&] { return world.Idle(); });
    int frame = 0;
    for (auto _ : state) {
        world.Frame();
        gl.Draw(world.scene());
        ++frame;
        if (frame % 60 == 0) {
            state.PauseTiming();
            gl.window->Resolve();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_PlanetFrame)->Unit(benchmark::kMillisecond);

}  // namespace
