#include "app/level_app.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "animation/keyframe_clip.h"
#include "app/level_scene.h"
#include "camera/board_frame.h"
#include "headless/playable_level.h"
#include "host/core/file_reader.h"
#include "host/input/key_code.h"
#include "host/platform/window.h"
#include "host/render/camera.h"
#include "host/render/gl/gl_overlay_renderer.h"
#include "host/render/gl/gl_renderer.h"
#include "host/render/gl/png_writer.h"
#include "host/ui/font_library.h"
#include "host/ui/ui_system.h"
#include "input/move_script.h"
#include "meshes/styles.h"
#include "persistence/record_file/notices.h"

namespace annelid {

namespace {

// Every shipped level, in file-name order (zone folders, then numbered files).
std::vector<std::filesystem::path> ShippedLevels(const std::filesystem::path& contentDir) {
    host::LoadErrors unlisted;
    return host::ListJsonFiles(contentDir / "levels", host::Listing::WithSubfolders, unlisted)
        .value_or(std::vector<std::filesystem::path>{});
}

class App {
public:
    App(const GameOptions& options, host::Window& window, host::IRenderer& renderer,
        host::IOverlayRenderer& overlay, host::UiSystem& ui, const Styles& styles, const ClipLibrary& clips,
        const host::ComponentRegistry& registry)
        : options_(options),
          window_(window),
          renderer_(renderer),
          overlay_(overlay),
          ui_(ui),
          styles_(styles),
          clips_(clips),
          registry_(registry) {}

    // Plays one level file until it is won, left or the window closes. Returns
    // true when the next level should follow.
    bool Play(const std::filesystem::path& file, int& exitCode) {
        LevelLoad load = LoadPlayableLevel(file, registry_);
        if (!load.file) {
            for (const auto& e : load.errors.All())
                std::fprintf(stderr, "annelid: %s\n", e.ToString().c_str());
            exitCode = 2;
            return false;
        }
        if (options_.offscreen) {
            LevelScene level(*load.file, registry_, styles_, clips_, nullptr,
                             std::make_unique<host::SimClock>(1.0 / 60.0));
            exitCode = Offscreen(level);
            return false;
        }
        LevelScene level(*load.file, registry_, styles_, clips_, &window_,
                         std::make_unique<host::RealClock>());
        double endedAt = -1.0;
        int moves = 0;
        bool ready = false;
        while (!level.quitRequested) {
            level.Frame();
            // The widgets hear the pointer where the player saw them: last frame's boxes.
            if (const host::InputState* devices = level.devices())
                ui_.FeedInput(*devices, window_.Height());
            if (!ready) {
                // One stable line once the level reads input, for scripts that drive the
                // window; other lines of the game say "annelid: " too, never "ready".
                std::fprintf(stderr, "annelid: ready: %s\n", load.file->name.c_str());
                ready = true;
            }
            if (options_.afterFrame)
                options_.afterFrame(level);
            if (!level.ended && level.manager().levelLoaded)
                moves = level.StoredMoves();
            if (level.devices()->GetKeyDown(host::KeyCode::Escape))
                break;
            Draw(level.scene());
            if (level.ended) {
                if (endedAt < 0.0)
                    endedAt = level.scene().time().time;
                if (level.scene().time().time - endedAt > 0.5)
                    break;
            }
        }
        // One stable line per level, for scripts that drive the window. The
        // winning move ends the level before it is stored, and the level then
        // clears its history, so the count is the one from before, plus that move.
        const bool won = level.ended && level.won;
        std::printf("level %s: %d moves, %s\n", load.file->name.c_str(), won ? moves + 1 : moves,
                    won ? "won" : "left");
        std::fflush(stdout);
        return won && !level.quitRequested;
    }

private:
    void Draw(const host::Scene& scene) {
        DrawPicture(scene);
        window_.Present();
    }

    // The 3D picture, then the widgets over it.
    void DrawPicture(const host::Scene& scene) {
        const host::RenderTarget target{window_.Width(), window_.Height(), window_.BeginFrame()};
        renderer_.Render(scene, target);
        overlay_.DrawOverlay(ui_.Build(scene, target.width, target.height), target);
    }

    int Offscreen(LevelScene& level) {
        std::string error;
        auto moves = ParseMoves(options_.moves, error);
        if (!moves) {
            std::fprintf(stderr, "annelid: --moves: %s\n", error.c_str());
            return 2;
        }
        // The camera frames the board for the picture's shape from the first
        // frame, not only once the renderer has told it the size.
        if (host::Camera* camera = host::Camera::Main(level.scene()))
            camera->SetPixelSize(window_.Width(), window_.Height());
        GameScene& game = level.game();
        const auto never = [] { return false; };
        // A picture taken some frames after the moves must show only their motion,
        // not the level's own settling at the start.
        if (options_.frames)
            game.RunFor(1.5, never);
        else
            game.RunFor(1.0, [&] { return level.TurnOver(); });
        for (MoveInput move : *moves) {
            if (level.ended)
                break;
            game.PlayInput(move, 10.0);
        }
        if (options_.frames) {
            // Counted once the last turn is over, so a glide can be caught midway.
            for (int i = 0; i < *options_.frames; ++i)
                level.Frame();
        } else {
            game.RunFor(1.5, never);  // let glides and the camera settle
        }
        DrawPicture(level.scene());
        window_.Resolve();
        if (!host::WritePng(options_.screenshot.string(), window_.Width(), window_.Height(),
                            window_.ReadPixels(), error)) {
            std::fprintf(stderr, "annelid: %s\n", error.c_str());
            return 1;
        }
        std::printf("screenshot: %s %dx%d\n", options_.screenshot.string().c_str(), window_.Width(),
                    window_.Height());
        PrintBoard(level);
        PrintCells(level);
        return 0;
    }

    // One line for scripts that check the framing: where the grid is in the picture.
    static void PrintBoard(LevelScene& level) {
        const World* world = level.manager().world;
        const host::Camera* camera = host::Camera::Main(level.scene());
        if (!world || !camera)
            return;
        if (auto board = ProjectedBoard(*camera, world->width, world->height))
            std::printf("board: %d %d %d %d\n", board->x0, board->y0, board->x1, board->y1);
    }

    void PrintCells(LevelScene& level) const {
        const host::Camera* camera = host::Camera::Main(level.scene());
        if (!camera)
            return;
        for (auto [x, y] : options_.where) {
            const host::Vec3 p =
                camera->WorldToScreenPoint(host::Vec3(static_cast<float>(x), 0.0f, static_cast<float>(y)));
            std::printf("cell %d %d: %d %d\n", x, y, static_cast<int>(std::floor(p.x)),
                        static_cast<int>(std::floor(static_cast<float>(camera->PixelHeight()) - p.y)));
        }
    }

    const GameOptions& options_;
    host::Window& window_;
    host::IRenderer& renderer_;
    host::IOverlayRenderer& overlay_;
    host::UiSystem& ui_;
    const Styles& styles_;
    const ClipLibrary& clips_;
    const host::ComponentRegistry& registry_;
};

}  // namespace

int RunLevelApp(const GameOptions& options) {
    if (options.offscreen)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    host::WindowSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.visible = !options.offscreen;
    std::string error;
    auto window = host::Window::Open(settings, error);
    if (!window) {
        std::fprintf(stderr, "annelid: %s\n", error.c_str());
        return 1;
    }
    auto renderer = host::GLRenderer::Create(error);
    if (!renderer) {
        std::fprintf(stderr, "annelid: %s\n", error.c_str());
        return 1;
    }
    host::LoadErrors contentErrors;
    std::unique_ptr<Styles> styles = LoadStyles(options.contentDir, contentErrors);
    if (!styles) {
        std::fprintf(stderr, "annelid: %s", contentErrors.ToString().c_str());
        return 2;
    }
    host::ComponentRegistry registry;
    RegisterGameComponents(registry);
    ClipLibrary clips;
    if (!clips.LoadFolder(options.contentDir / "animations", contentErrors, &registry)) {
        std::fprintf(stderr, "annelid: %s", contentErrors.ToString().c_str());
        return 2;
    }
    auto overlay = host::GLOverlayRenderer::Create(error);
    if (!overlay) {
        std::fprintf(stderr, "annelid: %s\n", error.c_str());
        return 1;
    }
    host::LoadErrors fontErrors;
    std::unique_ptr<host::FontLibrary> fonts = host::FontLibrary::OpenDefault(fontErrors);
    if (!fonts) {
        std::fprintf(stderr, "annelid: %s", fontErrors.ToString().c_str());
        return 2;
    }
    fonts->SetNoticeSink([](std::string_view line) { Notices::Log(line); });
    host::UiSystem ui(*fonts);
    App app(options, *window, *renderer, *overlay, ui, *styles, clips, registry);

    std::vector<std::filesystem::path> playlist;
    if (!options.level.empty()) {
        playlist.push_back(options.level);
    } else {
        playlist = ShippedLevels(options.contentDir);
    }
    int exitCode = 0;
    for (const auto& level : playlist) {
        if (!app.Play(level, exitCode))
            break;
    }
    return exitCode;
}

}  // namespace annelid
