#include <gtest/gtest.h>

#include "flow/game_state.h"
#include "host/core/scene.h"
#include "host/input/input_service.h"
#include "host/input/scripted_input.h"
#include "host/ui/ui_button.h"
#include "host/ui/ui_canvas.h"
#include "host/ui/ui_text.h"
#include "input/global_input.h"
#include "level/level_manager.h"
#include "persistence/game_global_options.h"
#include "ui/cursor_updater.h"
#include "ui/menu_ui_option.h"
#include "ui/ui_hold_button.h"
#include "ui/ui_screen_components.h"
#include "ui/ui_state_enablers.h"

namespace annelid::testing {
namespace {

constexpr double kFrame = 1.0 / 64.0;

struct StateRig {
    host::Scene scene;
    GameStateManager& state = scene.NewObject("game").AddComponent<GameStateManager>();
    void Run(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            scene.Step(kFrame);
    }
};

TEST(UIStateEnabler, ShowsItsObjectOnlyWhenItsVisibilityEqualsTheContext) {
    struct Case {
        UIOptionVisibility visibility;
        bool onMap;
        bool inLevel;
    };
    const Case cases[] = {
        {UIOptionVisibility::Game, true, false},
        {UIOptionVisibility::Level, false, true},
        {UIOptionVisibility::Game | UIOptionVisibility::Level, false, false},
        {UIOptionVisibility::None, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.visibility));
        StateRig rig;
        host::GameObject& hud = rig.scene.NewObject("hud");
        hud.AddComponent<UIStateEnabler>().visibility = c.visibility;
        rig.Run();
        EXPECT_EQ(hud.ActiveSelf(), c.onMap);
        rig.state.UpdateGameState(GameState::Level);
        EXPECT_EQ(hud.ActiveSelf(), c.inLevel);
        rig.state.UpdateUIState(UIState::UI);  // a menu over the level changes nothing here
        EXPECT_EQ(hud.ActiveSelf(), c.inLevel);
        rig.state.UpdateGameState(GameState::Menu);
        EXPECT_EQ(hud.ActiveSelf(), c.onMap);
    }
}

TEST(UIStateEnabler, MadeInsideALevelItShowsWithoutWaitingForTheNextChange) {
    StateRig rig;
    rig.Run();
    rig.state.UpdateGameState(GameState::Level);
    host::GameObject& hud = rig.scene.NewObject("hud");
    hud.AddComponent<UIStateEnabler>().visibility = UIOptionVisibility::Level;
    rig.Run();
    EXPECT_TRUE(hud.ActiveSelf());
}

TEST(UIStateEnabler, ADestroyedEnablerIsNoLongerTold) {
    StateRig rig;
    host::GameObject& hud = rig.scene.NewObject("hud");
    hud.AddComponent<UIStateEnabler>().visibility = UIOptionVisibility::Level;
    rig.Run();
    rig.scene.Destroy(hud);
    rig.Run();
    rig.state.UpdateGameState(GameState::Level);  // must not reach the dead listener
    SUCCEED();
}

TEST(UISwitchStateEnabler, ShowsInALevelOnlyWithSeveralWorms) {
    for (int worms : {1, 2}) {
        SCOPED_TRACE(worms);
        StateRig rig;
        LevelManager& level = rig.scene.NewObject("level").AddComponent<LevelManager>();
        host::GameObject& button = rig.scene.NewObject("switch");
        button.AddComponent<UISwitchStateEnabler>().visibility = UIOptionVisibility::Level;
        rig.Run();
        rig.state.UpdateGameState(GameState::Level);
        EXPECT_FALSE(button.ActiveSelf());                        // no level loaded yet: no worms
        level.heads.assign(static_cast<size_t>(worms), nullptr);  // only counted
        for (ILevelEvents* listener : level.listeners)
            listener->OnLevelLoaded();
        EXPECT_EQ(button.ActiveSelf(), worms > 1);
        rig.state.UpdateGameState(GameState::Menu);
        EXPECT_FALSE(button.ActiveSelf());
        level.heads.clear();
    }
}

TEST(UIEnabler, ThePointerOverThePanelPutsTheScreenInUserInterfaceMode) {
    StateRig rig;
    UIEnabler& panel = rig.scene.NewObject("panel").AddComponent<UIEnabler>();
    rig.Run();
    panel.OnPointerEnter({});
    EXPECT_EQ(rig.state.UIState(), UIState::UI);
    panel.OnPointerExit({});
    EXPECT_EQ(rig.state.UIState(), UIState::Disabled);
}

TEST(ScreenComponents, PlatformAndDeveloperControlsNeverAppear) {
    StateRig rig;
    host::GameObject& other = rig.scene.NewObject("other platform");
    other.AddComponent<UIPlatformDestroyer>();
    host::GameObject& dev = rig.scene.NewObject("dev");
    dev.AddComponent<DevOption>();
    host::Ref<host::GameObject> a(&other), b(&dev);
    rig.Run();
    EXPECT_FALSE(a.Alive());
    EXPECT_FALSE(b.Alive());
}

TEST(ScreenComponents, VersionLabelFocusReleaseAndShrinkingCanvas) {
    StateRig rig;
    host::GameObject& label = rig.scene.NewObject("version");
    host::UiText& text = label.AddComponent<host::UiText>();
    host::GameObject& previewObject = rig.scene.NewObject("preview");
    host::UiText& preview = previewObject.AddComponent<host::UiText>();
    preview.SetText("Preview");
    UIVersion::platformName = "Linux";
    label.AddComponent<UIVersion>().previewLabel = &preview;
    host::GameObject& buttonObject = rig.scene.NewObject("button");
    host::UiButton& button = buttonObject.AddComponent<host::UiButton>();
    buttonObject.AddComponent<UIUnfocusButton>();
    host::UiCanvas& canvas = rig.scene.NewObject("canvas").AddComponent<host::UiCanvas>();
    rig.scene.NewObject("helper").AddComponent<PlatformHelper>().scaler = &canvas;
    rig.Run();
    UIVersion::platformName.clear();
    EXPECT_FALSE(text.Text().empty());
    EXPECT_EQ(text.Text().find_first_not_of("0123456789."), std::string::npos);
    EXPECT_EQ(preview.Text(), "Preview Linux");
    EXPECT_EQ(canvas.scaleMode, host::CanvasScaleMode::Shrink);
    UIFocus::selected = host::Ref<host::GameObject>(&buttonObject);
    button.OnPointerClick({});
    EXPECT_FALSE(UIFocus::selected.Alive());
}

// A scene with scripted input, the options and a cursor updater for the mouse.
struct CursorRig {
    CursorRig() {
        GlobalInput::RestoreStartValues();
        options = &scene.NewObject("options").AddComponent<GameGlobalOptions>();
        cursor = &scene.NewObject("cursor").AddComponent<CursorUpdater>();
        cursor->tag = "mouse";
        script.Next().MoveMouseTo({10.0f, 10.0f});
        Run(2);
    }
    ~CursorRig() { MenuUIOption::cursorVisible = true; }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            scene.Step(kFrame);
    }
    host::Scene scene;
    host::ScriptedInput script{host::Vec2(1280.0f, 720.0f)};
    host::InputService service{scene, script};
    GameGlobalOptions* options = nullptr;
    CursorUpdater* cursor = nullptr;
};

TEST(CursorUpdater, WithTheOptionVisibleItHidesTwoSecondsAfterAnotherDeviceTakesOver) {
    CursorRig rig;
    EXPECT_TRUE(rig.cursor->Shown());
    GlobalInput::SetInputTag("keyboard");
    rig.Run(120);
    EXPECT_TRUE(rig.cursor->Shown());
    rig.Run(10);
    EXPECT_FALSE(rig.cursor->Shown());
    EXPECT_FALSE(MenuUIOption::cursorVisible);
    GlobalInput::SetInputTag("mouse");
    rig.Run(1);
    EXPECT_TRUE(rig.cursor->Shown());
}

TEST(CursorUpdater, WithTheOptionHiddenItShowsWhileTheMouseMovesAndHidesTwoSecondsAfter) {
    CursorRig rig;
    rig.options->cursor = CursorDisplayMode::Hidden;
    rig.cursor->UpdateVisibility();
    rig.Run(130);
    EXPECT_FALSE(rig.cursor->Shown());
    rig.script.Next().MoveMouseTo({200.0f, 300.0f});
    rig.Run(2);
    EXPECT_TRUE(rig.cursor->Shown());
    rig.Run(120);
    EXPECT_TRUE(rig.cursor->Shown());
    rig.Run(10);
    EXPECT_FALSE(rig.cursor->Shown());
}

TEST(UIHoldButton, RepeatsItsActionWhileHeldAndFreezesMovesUntilReleased) {
    StateRig rig;
    LevelManager& level = rig.scene.NewObject("level").AddComponent<LevelManager>();
    level.canMove = true;
    UIHoldButton& undo = rig.scene.NewObject("undo").AddComponent<UIHoldButton>();
    std::vector<long long> frames;
    undo.onAction.Add(&frames, [&] { frames.push_back(rig.scene.time().frameCount); });
    rig.Run();
    const long long pressedAt = rig.scene.time().frameCount;
    undo.OnPointerDown({});
    EXPECT_FALSE(level.canMove);
    rig.Run(64);  // one second
    undo.OnPointerUp({});
    EXPECT_TRUE(level.canMove);
    rig.Run(64);
    // The first frame after the press, then once half a second has passed,
    // then once a third has: the first frame past each.
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0], pressedAt + 1);
    EXPECT_EQ(frames[1] - frames[0], 33);
    EXPECT_EQ(frames[2] - frames[1], 22);
}

}  // namespace
}  // namespace annelid::testing
