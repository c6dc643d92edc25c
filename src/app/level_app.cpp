#include "app/level_app.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "app/game_content.h"
#include "app/game_world.h"
#include "app/level_scene.h"
#include "camera/board_frame.h"
#include "headless/playable_level.h"
#include "host/input/key_code.h"
#include "host/platform/window.h"
#include "host/render/camera.h"
#include "host/render/gl/gl_renderer.h"
#include "host/render/gl/png_writer.h"
#include "input/move_script.h"
#include "persistence/game_global_options.h"
#include "progression/level_slot.h"

namespace annelid {

namespace {

void PrintLevelLine(const LevelResult& result) {
    // One stable line per level, for scripts that drive the game. The winning
    // move ends the level before it is stored, so it is counted on top.
    std::printf("level %s: %d moves, %s\n", result.name.c_str(), result.moves, result.won ? "won" : "left");
    std::fflush(stdout);
}

void PrintSceneLine(const std::string& name) {
    std::printf("scene: %s\n", name.c_str());
    std::fflush(stdout);
}

// One stable line once a level reads input, for scripts that drive the window;
// other lines of the game say "annelid: " too, never "ready".
void PrintReady(const std::string& name) {
    std::fprintf(stderr, "annelid: ready: %s\n", name.c_str());
}

class App {
public:
    App(const GameOptions& options, host::Window& window, host::IRenderer& renderer,
        const GameContent& content)
        : options_(options), window_(window), renderer_(renderer), content_(content) {}

    // The whole game in the window, until it is closed or Escape is pressed on the map.
    int PlayGame() {
        GameWorld world(content_, &window_, std::make_unique<host::RealClock>());
        world.onLevelEnded = PrintLevelLine;
        world.onSceneStarted = PrintSceneLine;
        bool ready = false;
        while (!world.quitRequested) {
            world.Frame();
            if (world.Playing() != ready) {
                ready = world.Playing();
                if (ready)
                    PrintReady(world.CurrentLevelName());
            }
            // Until there are menus, Escape leaves a level for the planet, and the game from the planet.
            const bool escape = world.devices()->GetKeyDown(host::KeyCode::Escape);
            if (escape && world.Playing())
                world.manager().MarkExitLevel();
            else if (escape && !world.flow().Loadedlevel() && world.Idle())
                break;
            Draw(world.scene());
        }
        return 0;
    }

    // One level without a slot: it ends the run with its line.
    int PlayLevel(const LevelFile& file) {
        if (options_.offscreen) {
            LevelScene level(file, content_.registry(), content_.styles(), content_.clips(), nullptr,
                             std::make_unique<host::SimClock>(1.0 / 60.0));
            return OffscreenLevel(level);
        }
        LevelScene level(file, content_.registry(), content_.styles(), content_.clips(), &window_,
                         std::make_unique<host::RealClock>());
        LevelResult result{file.name, 0, false};
        level.world().onLevelEnded = [&](const LevelResult& ended) {
            result = ended;
            level.ended = true;
            level.won = ended.won;
        };
        double endedAt = -1.0;
        bool ready = false;
        while (!level.quitRequested()) {
            level.Frame();
            if (!ready) {
                PrintReady(file.name);
                ready = true;
            }
            if (options_.afterFrame)
                options_.afterFrame(level);
            if (!level.ended && level.manager().levelLoaded)
                result.moves = level.StoredMoves();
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
        PrintLevelLine(result);
        return 0;
    }

    int OffscreenGame() {
        std::string error;
        auto moves = ParseMoves(options_.moves, error);
        if (!moves) {
            std::fprintf(stderr, "annelid: --moves: %s\n", error.c_str());
            return 2;
        }
        GameWorld world(content_, nullptr, std::make_unique<host::SimClock>(1.0 / 60.0));
        world.onLevelEnded = PrintLevelLine;
        world.onSceneStarted = PrintSceneLine;
        // Nothing is written before the choice of slot is known to be good.
        world.flow().deferSaves = options_.select.has_value();
        if (host::Camera* camera = host::Camera::Main(world.scene()))
            camera->SetPixelSize(window_.Width(), window_.Height());
        // On the planet alone, --frames counts from the start, so a cut-scene can be seen.
        if (options_.frames && !options_.select) {
            for (int i = 0; i < *options_.frames; ++i)
                world.Frame();
            return Picture(world.scene());
        }
        RunUntilIdle(world, 60.0);
        if (options_.select) {
            LevelSlot* slot = world.FindSlot(*options_.select);
            if (!slot || !slot->info->unlocked) {
                std::fprintf(
                    stderr, "annelid: --select: %s\n",
                    slot ? ("slot " + std::to_string(*options_.select) + " is locked").c_str()
                         : ("no slot " + std::to_string(*options_.select) + " on the world map").c_str());
                return 2;
            }
            world.flow().deferSaves = false;
            world.flow().ReleaseSaves();
            // A level left unfinished last time is resumed at start: only that slot can be played on.
            const bool resumed = world.flow().Loadedlevel();
            if (resumed && world.selection().CurrentSlot() != slot) {
                std::fprintf(stderr, "annelid: --select: the level of slot %d is still in progress\n",
                             world.selection().CurrentSlot() ? world.selection().CurrentSlot()->ID : 0);
                return 2;
            }
            if (!resumed && !world.selection().Choose(*slot)) {
                std::fprintf(stderr, "annelid: --select: slot %d cannot be chosen now\n", slot->ID);
                return 2;
            }
            world.game().RunFor(10.0, [&] { return world.Playing(); });
            world.game().RunUntilTurnOver(1.0);
            for (MoveInput move : *moves) {
                if (!world.Playing())
                    break;
                world.game().PlayInput(move, 10.0);
            }
        }
        if (options_.frames) {
            for (int i = 0; i < *options_.frames; ++i)
                world.Frame();
        } else {
            // A won level goes back to the planet; the picture waits for it.
            if (world.flow().Loadedlevel() && !world.manager().levelLoaded)
                world.game().RunFor(20.0, [&] { return !world.flow().Loadedlevel() && world.Idle(); });
            world.game().RunFor(1.5, [] { return false; });
        }
        return Picture(world.scene());
    }

private:
    // Frames until the flow rests, each cut-scene skipped as a key press would.
    static void RunUntilIdle(GameWorld& world, double seconds) {
        world.game().RunFor(seconds, [&] {
            if (world.scenes().CurrentPhase() == AnimationSceneManager::Phase::Running)
                world.scenes().Skip();
            return world.Idle() && !world.flow().isLoading;
        });
    }

    void Draw(const host::Scene& scene) {
        const uint32_t framebuffer = window_.BeginFrame();
        renderer_.Render(scene, {window_.Width(), window_.Height(), framebuffer});
        window_.Present();
    }

    int Picture(const host::Scene& scene) {
        std::string error;
        const uint32_t framebuffer = window_.BeginFrame();
        renderer_.Render(scene, {window_.Width(), window_.Height(), framebuffer});
        window_.Resolve();
        if (!host::WritePng(options_.screenshot.string(), window_.Width(), window_.Height(),
                            window_.ReadPixels(), error)) {
            std::fprintf(stderr, "annelid: %s\n", error.c_str());
            return 1;
        }
        std::printf("screenshot: %s %dx%d\n", options_.screenshot.string().c_str(), window_.Width(),
                    window_.Height());
        return 0;
    }

    int OffscreenLevel(LevelScene& level) {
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
        const int written = Picture(level.scene());
        if (written != 0)
            return written;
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
    const GameContent& content_;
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
    std::unique_ptr<GameContent> content = GameContent::Load(options.contentDir, contentErrors);
    if (!content) {
        std::fprintf(stderr, "annelid: %s", contentErrors.ToString().c_str());
        return 2;
    }
    // The stored power-save option paces the window's frames.
    host::Window* paced = window.get();
    GameGlobalOptions::applyFrameRate = [paced](const FrameRateSetting& setting) {
        paced->SetVsync(setting.vSyncCount > 0);
    };
    App app(options, *window, *renderer, *content);
    int exitCode = 0;
    if (!options.level.empty()) {
        LevelLoad load = LoadPlayableLevel(options.level, content->registry());
        if (!load.file) {
            for (const auto& e : load.errors.All())
                std::fprintf(stderr, "annelid: %s\n", e.ToString().c_str());
            exitCode = 2;
        } else {
            exitCode = app.PlayLevel(*load.file);
        }
    } else {
        exitCode = options.offscreen ? app.OffscreenGame() : app.PlayGame();
    }
    GameGlobalOptions::applyFrameRate = nullptr;
    return exitCode;
}

}  // namespace annelid
