#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game_content.h"
#include "app/game_world.h"
#include "camera/camera_manager.h"
#include "host/core/clock.h"
#include "input/global_input.h"
#include "input/move_script.h"
#include "level/level_manager.h"
#include "persistence/game_files.h"
#include "persistence/save_file.h"
#include "persistence/save_manager.h"
#include "progression/level_slot.h"
#include "support/notice_capture.h"
#include "support/temp_folder.h"

namespace annelid::testing {

// Counts the writes of the save file, for as long as it lives.
class SaveWrites : public ISaveListener {
public:
    SaveWrites() { SaveManager::AddListener(*this); }
    SaveWrites(const SaveWrites&) = delete;
    SaveWrites& operator=(const SaveWrites&) = delete;
    ~SaveWrites() override { SaveManager::RemoveListener(*this); }
    void OnSaveInitialized(SaveData&) override {}
    void OnSaveUpdated(SaveData&) override { ++count; }
    void OnSaveVersionUpdated(SaveData&) override {}
    int count = 0;
};

// What Part of the game's flow the player is in, as the state table names it.
struct FlowState {
    GameState game = GameState::Menu;
    UIState ui = UIState::Disabled;
    bool loading = false;
    InputMode input = InputMode::Alt;
    bool canPlay = false;
    bool operator==(const FlowState&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const FlowState& s) {
    return out << (s.game == GameState::Level ? "Level" : "Menu") << " "
               << (s.ui == UIState::UI ? "UI" : "Disabled") << " loading=" << s.loading << " "
               << (s.input == InputMode::Normal ? "Normal" : "Alt") << " canPlay=" << s.canPlay;
}

// The whole game on the simulated clock, with the shipped content and a data
// folder of its own; a test may start it several times over the same folder.
class GameFlowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite() { content_.reset(); }

    GameFlowTest() { UseGameFolder(folder.path()); }
    ~GameFlowTest() override { world.reset(); }

    // A new run of the game (the previous one is closed first), before its first frame.
    GameWorld& Open();
    // Opens and plays the first frame, in which the game manager starts.
    GameWorld& Start();
    bool RunUntil(const std::function<bool()>& done, double seconds = 30.0);
    // Until the flow rests, each cut-scene skipped as a key press would skip it.
    bool SkipToIdle(double seconds = 60.0);
    bool Choose(int32_t id);
    bool ChooseAndPlay(int32_t id);
    // Plays the slot's level with its stored solution and waits for the map.
    void WinSlot(int32_t id);
    bool BackOnMap();
    void Play(const std::string& moves);
    FlowState State();
    SaveData OnDisk() const;
    std::string SolutionOf(int32_t id) const;

    static std::unique_ptr<GameContent> content_;
    TempFolder folder;
    NoticeCapture notices;
    std::unique_ptr<GameWorld> world;
    std::vector<std::string> scenesStarted;
    std::vector<LevelResult> levelsEnded;
};

}  // namespace annelid::testing
