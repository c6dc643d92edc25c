#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/game_menus.h"
#include "app/level_scene.h"
#include "host/input/input_service.h"
#include "host/input/scripted_input.h"
#include "host/ui/font_library.h"
#include "host/ui/ui_system.h"
#include "input/keyboard_input_keys.h"
#include "input/keyboard_input_updater.h"
#include "levelfile/level_file.h"
#include "meshes/styles.h"
#include "ui/menu_ui_selector.h"

namespace {

using namespace annelid;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// A level with the game's menus, the pause menu open and settled; the frames
// of the main thread without the GL pass (the scene's frame, then the widgets'
// layout and drawing list).
struct PausedLevel {
    host::ComponentRegistry registry;
    std::unique_ptr<Styles> styles;
    std::optional<MenuBook> book;
    std::optional<LevelFile> file;
    KeyboardInputKeys keys;
    host::ScriptedInput script{host::Vec2(kWidth, kHeight)};
    std::unique_ptr<host::FontLibrary> fonts;
    std::unique_ptr<host::UiSystem> ui;
    std::unique_ptr<LevelScene> level;
    std::unique_ptr<host::InputService> service;
    std::unique_ptr<GameMenus> menus;

    explicit PausedLevel(bool withMenus) {
        RegisterGameComponents(registry);
        host::LoadErrors styleErrors, errors, fontErrors;
        styles = LoadStyles(ANNELID_CONTENT_DIR, styleErrors);
        book = LoadGameMenus(ANNELID_CONTENT_DIR, errors);
        fonts = host::FontLibrary::OpenDefault(fontErrors);
        LevelLoad load = LoadLevelFile(
            std::filesystem::path(ANNELID_CONTENT_DIR) / "levels/zone0/01-corridor.json", registry);
        file = std::move(load.file);
        if (!styles || !book || !fonts || !file) {
            std::fprintf(stderr, "%s%s", errors.ToString().c_str(), fontErrors.ToString().c_str());
            return;
        }
        ui = std::make_unique<host::UiSystem>(*fonts);
        level = std::make_unique<LevelScene>(*file, registry, *styles, nullptr,
                                             std::make_unique<host::SimClock>(1.0 / 60.0));
        service = std::make_unique<host::InputService>(level->scene(), script);
        level->scene().NewObject("Keys").AddComponent<KeyboardInputUpdater>().keys = &keys;
        if (withMenus) {
            menus = std::make_unique<GameMenus>(level->world(), *book, kWidth, kHeight);
            script.HoldKey(host::KeyCode::Escape, 1);
        }
        for (int i = 0; i < 120; ++i)
            Frame();
    }
    bool Ready() const { return level && (!menus || menus->MenusOpen()); }
    void Frame() {
        level->Frame();
        ui->FeedInput(service->state(), kHeight);
        benchmark::DoNotOptimize(ui->Build(level->scene(), kWidth, kHeight));
    }
};

void Run(benchmark::State& state, bool withMenus) {
    PausedLevel paused(withMenus);
    if (!paused.Ready()) {
        state.SkipWithError("the level or its menus did not load");
        return;
    }
    for (auto _ : state)
        paused.Frame();
}

// A whole frame of the level with the pause menu open over it.
void BM_LevelFrameWithPauseMenu(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_LevelFrameWithPauseMenu)->Unit(benchmark::kMicrosecond);

// The same level without any menu, HUD or notice: the difference is the UI's share.
void BM_LevelFrameWithoutUi(benchmark::State& state) {
    Run(state, false);
}
BENCHMARK(BM_LevelFrameWithoutUi)->Unit(benchmark::kMicrosecond);

// Only the widgets' layout and drawing list of the paused screen.
void BM_PauseMenuWidgetBuild(benchmark::State& state) {
    PausedLevel paused(true);
    if (!paused.Ready()) {
        state.SkipWithError("the level or its menus did not load");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(paused.ui->Build(paused.level->scene(), kWidth, kHeight));
}
BENCHMARK(BM_PauseMenuWidgetBuild)->Unit(benchmark::kMicrosecond);

}  // namespace
