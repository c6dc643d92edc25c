// Draws the world map's planet offscreen to a PNG, for looking at it without
// the game: planet-picture --screenshot out.png [--size WxH] [--content DIR]
//     [--turn YAW] [--tilt PITCH] [--complete N] [--list-slots]
// The first N slots of the world graph are shown complete and the one after
// them open and selected; the camera faces the first slot unless turned.
// Exits with 3 when no GL window can be opened.

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "host/core/registry.h"
#include "host/core/scene.h"
#include "host/core/transform.h"
#include "host/platform/window.h"
#include "host/render/camera.h"
#include "host/render/gl/gl_renderer.h"
#include "host/render/gl/png_writer.h"
#include "host/render/light.h"
#include "progression/level_slot_manager.h"
#include "progression/planet_file.h"
#include "progression/planet_model.h"
#include "progression/planet_spawn.h"
#include "progression/register_progression_components.h"
#include "progression/world_graph.h"

namespace {

struct Options {
    std::string screenshot;
    std::filesystem::path content = ANNELID_CONTENT_DIR;
    int width = 1280;
    int height = 720;
    float turn = 0.0f;
    float tilt = 0.0f;
    int complete = 4;
    bool listSlots = false;
};

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--list-slots") {
            options.listSlots = true;
            continue;
        }
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!value)
            return false;
        ++i;
        if (arg == "--screenshot")
            options.screenshot = value;
        else if (arg == "--content")
            options.content = value;
        else if (arg == "--size") {
            if (std::sscanf(value, "%dx%d", &options.width, &options.height) != 2 || options.width <= 0 ||
                options.height <= 0)
                return false;
        } else if (arg == "--turn")
            options.turn = std::strtof(value, nullptr);
        else if (arg == "--tilt")
            options.tilt = std::strtof(value, nullptr);
        else if (arg == "--complete")
            options.complete = std::atoi(value);
        else
            return false;
    }
    return !options.screenshot.empty();
}

// The exit status when no GL window can be had here (tests skip on it).
constexpr int kNoWindow = 3;

// Far enough that the planet and what grows on it fit the narrower side of the picture.
float FittingDistance(const host::Camera& camera) {
    constexpr float kPlanetRadius = 1.25f;
    const float halfHeight = glm::radians(camera.fieldOfView * 0.5f);
    const float halfWidth = std::atan(std::tan(halfHeight) * camera.Aspect());
    return std::max(3.0f, kPlanetRadius / std::sin(std::min(halfHeight, halfWidth)));
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: planet-picture --screenshot FILE.png [--size WxH] [--content DIR] [--turn YAW] "
                     "[--tilt PITCH] [--complete N] [--list-slots]\n");
        return 2;
    }
    host::LoadErrors errors;
    std::optional<annelid::WorldGraph> graph =
        annelid::LoadWorldGraph(options.content / "world.json", options.content / "levels", errors);
    if (!graph) {
        std::fprintf(stderr, "%s", errors.ToString().c_str());
        return 1;
    }
    for (annelid::SlotDefinition& slot : graph->slots)
        slot.hooks.clear();  // the picture needs no achievements
    std::optional<annelid::PlanetFile> file =
        annelid::LoadPlanetFile(options.content / "planet.json", *graph, errors);
    if (!file) {
        std::fprintf(stderr, "%s", errors.ToString().c_str());
        return 1;
    }
    const auto started = std::chrono::steady_clock::now();
    annelid::PlanetModel model = annelid::BuildPlanet(*file, *graph);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    if (options.listSlots) {
        for (const annelid::SlotPlacement& slot : model.slots)
            std::printf("slot %d: tile %d\n", slot.slotId, slot.tile);
    }
    std::printf("planet: %zu tiles, %zu slots, %zu paths, %zu terrain vertices, built in %.2f ms\n",
                model.tiles.size(), model.slots.size(), model.paths.size(), model.terrainMesh->VertexCount(),
                ms);

    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    host::WindowSettings settings;
    settings.title = "Annelid planet";
    settings.width = options.width;
    settings.height = options.height;
    settings.visible = false;
    settings.vsync = false;
    std::string error;
    auto window = host::Window::Open(settings, error);
    if (!window) {
        std::fprintf(stderr, "planet-picture: no window: %s\n", error.c_str());
        return kNoWindow;
    }
    auto renderer = host::GLRenderer::Create(error);
    if (!renderer) {
        std::fprintf(stderr, "planet-picture: %s\n", error.c_str());
        return 1;
    }

    host::ComponentRegistry registry;
    annelid::RegisterProgressionComponents(registry);
    host::Scene scene(&registry);
    annelid::PlanetObjects map = annelid::SpawnPlanet(scene, model, *graph);

    annelid::LevelSlot* open = nullptr;
    for (std::size_t i = 0; i < map.slots.size(); ++i) {
        annelid::LevelSlot& slot = *map.slots[i];
        const bool done = static_cast<int>(i) < options.complete;
        slot.info->complete = done;
        slot.info->unlocked = done || static_cast<int>(i) == options.complete;
        if (static_cast<int>(i) == options.complete)
            open = &slot;
    }

    host::GameObject& cameraObject = scene.NewObject("Camera");
    cameraObject.SetTag(std::string(host::Camera::kMainCameraTag));
    host::Camera& camera = cameraObject.AddComponent<host::Camera>();
    camera.SetPixelSize(options.width, options.height);
    camera.backgroundColor = {0.07f, 0.09f, 0.16f, 1.0f};
    const host::Vec3 facing =
        map.slots.empty() ? host::Vec3(0, 0, -1) : map.slots.front()->transform().Position();
    const host::Quat look = host::Euler(options.tilt, options.turn, 0.0f) * host::LookRotation(-facing);
    cameraObject.transform().SetPositionAndRotation(look * host::Vec3(0, 0, -FittingDistance(camera)), look);

    host::GameObject& sun = scene.NewObject("Sun");
    // From over the viewer's shoulder, wherever the view is turned.
    sun.transform().SetRotation(look * host::Euler(30.0f, -25.0f, 0.0f));
    sun.AddComponent<host::Light>();

    annelid::LevelSlotManager& slots =
        scene.NewObject("Slot manager").AddComponent<annelid::LevelSlotManager>();
    slots.selector = map.selector;
    slots.updateInput = false;
    for (int frame = 0; frame < 30; ++frame) {
        if (frame == 1)
            slots.SetCurrentSlot(open);
        scene.Step(1.0 / 60.0);
    }

    const uint32_t fbo = window->BeginFrame();
    renderer->Render(scene, {window->Width(), window->Height(), fbo});
    window->Resolve();
    if (!host::WritePng(options.screenshot, window->Width(), window->Height(), window->ReadPixels(), error)) {
        std::fprintf(stderr, "planet-picture: %s\n", error.c_str());
        return 1;
    }
    std::printf("screenshot: %s %dx%d\n", options.screenshot.c_str(), window->Width(), window->Height());
    return 0;
}
