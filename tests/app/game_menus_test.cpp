#include "app/game_menus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/game_world.h"
#include "app/level_scene.h"
#include "host/core/scene.h"
#include "host/core/transform.h"
#include "host/input/gamepad_controls.h"
#include "host/input/input_service.h"
#include "host/input/scripted_input.h"
#include "host/ui/ui_fixture.h"
#include "host/ui/ui_image.h"
#include "host/ui/ui_system.h"
#include "host/ui/ui_text.h"
#include "host/ui/ui_widget.h"
#include "input/gamepad_updater.h"
#include "input/keyboard_input_keys.h"
#include "input/keyboard_input_updater.h"
#include "input/mouse_input_updater.h"
#include "input/touch_input_updater.h"
#include "levelfile/level_file.h"
#include "meshes/styles.h"
#include "persistence/record_file/notices.h"
#include "ui/menu_ui.h"
#include "ui/menu_ui_audio.h"
#include "ui/menu_ui_option.h"
#include "ui/menu_ui_selector.h"
#include "ui/menu_widgets.h"

namespace annelid::testing {
namespace {

using host::KeyCode;
namespace pad = host::gamepad;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// A level played as `annelid --level` plays it, with the game's menus and
// every device scripted, drawn into a widget pass each frame so the pointer
// acts on what would be on the screen.
class GameMenusTest : public ::testing::Test {
public:
    GameMenusTest() : ui_(*SharedFonts::Get().fonts) {
        RegisterGameComponents(registry_);
        host::LoadErrors styleErrors, errors;
        styles_ = LoadStyles(ANNELID_CONTENT_DIR, styleErrors);
        book_ = LoadGameMenus(ANNELID_CONTENT_DIR, errors);
        EXPECT_TRUE(book_) << errors.ToString();
        LevelLoad load = LoadLevelFile(
            std::filesystem::path(ANNELID_CONTENT_DIR) / "levels/zone0/01-corridor.json", registry_);
        file_ = std::move(load.file);
        level_ = std::make_unique<LevelScene>(*file_, registry_, *styles_, nullptr,
                                              std::make_unique<host::SimClock>(1.0 / 64.0));
        service_ = std::make_unique<host::InputService>(level_->scene(), script_);
        host::GameObject& devices = level_->scene().NewObject("Devices");
        devices.AddComponent<KeyboardInputUpdater>().keys = &keys_;
        devices.AddComponent<MouseInputUpdater>();
        devices.AddComponent<TouchInputUpdater>();
        devices.AddComponent<GamepadUpdater>();
        menus_ = std::make_unique<GameMenus>(level_->world(), *book_, kWidth, kHeight);
        Run(30);
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            level_->Frame();
            ui_.FeedInput(service_->state(), kHeight);
            ui_.Build(level_->scene(), kWidth, kHeight);
        }
    }
    // The centre of an object's drawn box, in the input's pixels (from the bottom-left).
    host::Vec2 Centre(const std::string& name) {
        host::GameObject* object = level_->scene().FindByName(name);
        EXPECT_NE(object, nullptr) << name;
        if (!object)
            return {};
        const host::UiBox& b = object->GetComponent<host::UiWidget>()->Box();
        return {b.x + b.width * 0.5f, kHeight - (b.y + b.height * 0.5f)};
    }
    std::string Selected() {
        const MenuUI* top = menus_->selector().Top();
        if (!top || !top->GetSelectedOption())
            return "";
        return top->GetSelectedOption()->gameObject().Name();
    }
    void Key(KeyCode key) {
        script_.HoldKey(key, 1);
        Run(3);
    }
    void Pad(std::string_view button) {
        script_.Next().PressButton(button);
        script_.At(1).ReleaseButton(button);
        Run(3);
    }
    void Click(const std::string& name) {
        const host::Vec2 at = Centre(name);
        script_.Next().MoveMouseTo(at);
        script_.At(1).PressMouseButton(host::kMousePrimary);
        script_.At(2).ReleaseMouseButton(host::kMousePrimary);
        Run(4);
    }
    void Hover(const std::string& name) {
        script_.Next().MoveMouseTo(Centre(name));
        Run(2);
    }
    void Tap(const std::string& name) {
        const host::Vec2 at = Centre(name);
        script_.Next().BeginTouch(1, at);
        script_.At(1).EndTouch(1, at);
        Run(3);
    }

    host::ComponentRegistry registry_;
    std::unique_ptr<Styles> styles_;
    std::optional<MenuBook> book_;
    std::optional<LevelFile> file_;
    KeyboardInputKeys keys_;
    host::ScriptedInput script_{host::Vec2(kWidth, kHeight)};
    host::UiSystem ui_;
    std::unique_ptr<LevelScene> level_;
    std::unique_ptr<host::InputService> service_;
    std::unique_ptr<GameMenus> menus_;
};

struct Step {
    const char* what;
    std::function<void(GameMenusTest&)> input;
    const char* selected;  // empty: no menu open
};

class PauseMenuByDevice : public GameMenusTest {
public:
    void Play(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            step.input(*this);
            Run(10);
            EXPECT_EQ(Selected(), step.selected);
            EXPECT_EQ(menus_->MenusOpen(), std::string(step.selected) != "");
        }
    }
    LevelScene& level() { return *level_; }
};

TEST_F(PauseMenuByDevice, TheKeysOpenThePauseMenuWalkItAndLeaveTheLevel) {
    Play({{"Escape opens the pause menu", [](auto& t) { t.Key(KeyCode::Escape); }, "pause: Resume"},
          {"down", [](auto& t) { t.Key(KeyCode::DownArrow); }, "pause: Undo"},
          {"up twice wraps to the last row",
           [](auto& t) {
               t.Key(KeyCode::UpArrow);
               t.Key(KeyCode::UpArrow);
           },
           "pause: Leave level"},
          {"Escape closes", [](auto& t) { t.Key(KeyCode::Escape); }, ""},
          {"and opens again on the first row", [](auto& t) { t.Key(KeyCode::Escape); }, "pause: Resume"},
          {"Options opens its panel",
           [](auto& t) {
               t.Key(KeyCode::S);
               t.Key(KeyCode::S);
               t.Key(KeyCode::S);
               t.Key(KeyCode::Return);
           },
           "options: Back"},
          {"Back returns to the pause menu where it was", [](auto& t) { t.Key(KeyCode::Return); },
           "pause: Options"},
          {"Return on Leave level closes the menus",
           [](auto& t) {
               t.Key(KeyCode::DownArrow);
               t.Key(KeyCode::Return);
           },
           ""}});
    Run(120);
    EXPECT_TRUE(level().ended);
    EXPECT_FALSE(level().won);
}

TEST_F(PauseMenuByDevice, TheGamepadOpensWithStartAndRestartsTheLevelOnceTheMenuIsClosed) {
    level().game().PlayInput(MoveInput::Right, 10.0);
    ASSERT_EQ(level().StoredMoves(), 1);
    Play({{"Start opens", [](auto& t) { t.Pad(pad::kStart); }, "pause: Resume"},
          {"d-pad down twice",
           [](auto& t) {
               t.Pad(pad::kDpadDown);
               t.Pad(pad::kDpadDown);
           },
           "pause: Restart"},
          {"east (back) closes", [](auto& t) { t.Pad(pad::kButtonEast); }, ""},
          {"Start opens again", [](auto& t) { t.Pad(pad::kStart); }, "pause: Resume"},
          {"south on Restart",
           [](auto& t) {
               t.Pad(pad::kDpadDown);
               t.Pad(pad::kDpadDown);
               t.Pad(pad::kButtonSouth);
           },
           ""}});
    Run(60);
    EXPECT_EQ(level().StoredMoves(), 0);
    EXPECT_FALSE(level().ended);
}

TEST_F(PauseMenuByDevice, TheMouseOpensWithTheMenuButtonAndUndoesTheMoveOnceTheMenuIsClosed) {
    level().game().PlayInput(MoveInput::Right, 10.0);
    ASSERT_EQ(level().StoredMoves(), 1);
    Play({{"the Menu button opens", [](auto& t) { t.Click("Menu button"); }, "pause: Resume"},
          {"hovering selects", [](auto& t) { t.Hover("pause: Options"); }, "pause: Options"},
          {"a click on Undo", [](auto& t) { t.Click("pause: Undo"); }, ""}});
    Run(60);
    EXPECT_EQ(level().StoredMoves(), 0);
}

TEST_F(PauseMenuByDevice, ATouchOpensWithTheMenuButtonAndATapOnLeaveLevelLeaves) {
    Play({{"a tap on the Menu button opens", [](auto& t) { t.Tap("Menu button"); }, "pause: Resume"},
          {"a tap on Resume closes", [](auto& t) { t.Tap("pause: Resume"); }, ""},
          {"open again", [](auto& t) { t.Tap("Menu button"); }, "pause: Resume"},
          {"a tap on Leave level", [](auto& t) { t.Tap("pause: Leave level"); }, ""}});
    Run(120);
    EXPECT_TRUE(level().ended);
}

TEST_F(GameMenusTest, MovingInAMenuTicksAndActivatingARowPresses) {
    auto* sounds = level_->scene().FindFirst<SilentMenuAudioSource>(true);
    ASSERT_NE(sounds, nullptr) << "a game without sound still gives its menus a source";
    Key(KeyCode::Escape);
    sounds->played.clear();
    Key(KeyCode::DownArrow);
    EXPECT_EQ(sounds->played, std::vector<std::string>{"menu.select"});
    sounds->played.clear();
    Key(KeyCode::Return);
    ASSERT_FALSE(sounds->played.empty());
    EXPECT_EQ(sounds->played.front(), "menu.action");
}

TEST_F(GameMenusTest, ThePauseMenuNamesTheLevelAndTheHudCountsTheMoves) {
    level_->game().PlayInput(MoveInput::Right, 10.0);
    Run(5);
    host::GameObject* moves = level_->scene().FindByName("HUD moves");
    ASSERT_NE(moves, nullptr);
    EXPECT_EQ(moves->GetComponent<host::UiText>()->Text(), "Moves: 1");
    const MenuUI* pause = menus_->menus().Find("pause");
    ASSERT_NE(pause, nullptr);
    host::Transform& frame = *pause->transform().GetChild(0);
    const MenuText* title = frame.GetChild(1)->gameObject().GetComponent<MenuText>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Text(), "Level corridor");
}

TEST_F(GameMenusTest, ANoticeShowsOnScreenForAWhileWithoutTakingThePointer) {
    Notices::Report("The save could not be written");
    // The panel is hidden between notices: found through the board that holds it.
    host::GameObject* board = level_->scene().FindByName("Notices");
    ASSERT_NE(board, nullptr);
    host::GameObject* panel = &board->transform().GetChild(0)->gameObject();
    host::GameObject* text = &panel->transform().GetChild(0)->gameObject();
    EXPECT_FALSE(panel->GetComponent<host::UiImage>()->raycastTarget);
    // Notices of the start (another run holding the data folder) may come first, four seconds each.
    int frames = 0;
    for (; frames < 64 * 20; ++frames) {
        Run(1);
        if (panel->ActiveSelf() &&
            text->GetComponent<host::UiText>()->Text() == "The save could not be written")
            break;
    }
    ASSERT_LT(frames, 64 * 20) << "the notice never showed";
    Run(64 * 3);
    EXPECT_TRUE(panel->ActiveSelf());
    Run(64 * 2);
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(GameMenusTest, AFingerShowsTheTouchButtonsAndHoldingUndoTakesBackMovesUntilReleased) {
    level_->game().PlayInput(MoveInput::Right, 10.0);
    level_->game().PlayInput(MoveInput::Right, 10.0);
    ASSERT_EQ(level_->StoredMoves(), 2);
    host::GameObject* hud = level_->scene().FindByName("HUD");
    ASSERT_NE(hud, nullptr);
    host::GameObject& buttons = hud->transform().GetChild(1)->gameObject();
    EXPECT_FALSE(buttons.ActiveSelf());
    const host::Vec2 empty{640.0f, 40.0f};
    script_.Next().BeginTouch(2, empty);
    script_.At(1).EndTouch(2, empty);
    Run(4);
    EXPECT_TRUE(buttons.ActiveSelf());
    const host::Vec2 undo = Centre("HUD undo");
    script_.Next().BeginTouch(1, undo);
    script_.At(64 * 2).EndTouch(1, undo);  // held two seconds: undone at once, then again
    Run(64 * 2 + 60);
    EXPECT_EQ(level_->StoredMoves(), 0);
    Key(KeyCode::DownArrow);
    EXPECT_FALSE(buttons.ActiveSelf()) << "a key hides them again";
}

}  // namespace
}  // namespace annelid::testing
