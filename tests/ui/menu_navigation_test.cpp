#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "menu_rig.h"
#include "ui/ui_menu_actions.h"

namespace annelid::testing {
namespace {

namespace pad = host::gamepad;
using host::KeyCode;

// A main menu of three rows: two actions that count, and a close row.
struct MainMenu {
    explicit MainMenu(MenuRig& rig) : menu(rig.AddMenu("main")) {
        for (const char* name : {"play", "options"}) {
            UIMenuAction& row = rig.AddRow<UIMenuAction>(menu, name);
            row.onActivate = [this, name] { activated.push_back(name); };
        }
        rig.AddRow<UICloseMenu>(menu, "close");
        rig.selector->defaultMenu = &menu;
        rig.Run(1);  // the panel hides itself
    }
    MenuUI& menu;
    std::vector<std::string> activated;
};

struct Step {
    const char* what;
    std::function<void(MenuRig&)> input;
    bool open;
    int selected;  // when open
    std::vector<std::string> activated;
};

struct DeviceCase {
    const char* device;
    std::vector<Step> steps;
};

TEST(MenuNavigation, EveryDeviceOpensMovesActivatesAndCloses) {
    const auto key = [](KeyCode k) { return [k](MenuRig& rig) { rig.Tap(k); }; };
    const auto button = [](std::string_view b) { return [b](MenuRig& rig) { rig.PadButton(b); }; };
    const auto open = [](MenuRig& rig) { rig.selector->OpenUIMenu(*rig.selector->defaultMenu); };
    const auto hover = [](host::Vec2 at) { return [at](MenuRig& rig) { rig.MoveMouse(at); }; };
    const auto click = [](host::Vec2 at) { return [at](MenuRig& rig) { rig.Click(at); }; };
    const auto tap = [](host::Vec2 at) { return [at](MenuRig& rig) { rig.TapScreen(at); }; };
    const auto row = &MenuRig::RowCentre;
    const std::vector<std::string> none, options{"options"}, both{"options", "play"};
    const DeviceCase cases[] = {
        {"keyboard",
         {{"Escape opens the default menu", key(KeyCode::Escape), true, 0, none},
          {"down arrow", key(KeyCode::DownArrow), true, 1, none},
          {"Return activates", key(KeyCode::Return), true, 1, options},
          {"the bound up key", key(KeyCode::W), true, 0, options},
          {"up wraps to the last row", key(KeyCode::UpArrow), true, 2, options},
          {"down wraps to the first", key(KeyCode::S), true, 0, options},
          {"Space selects (and undoes, which does not close)", key(KeyCode::Space), true, 0, both},
          {"Escape closes", key(KeyCode::Escape), false, 0, both},
          {"the bound menu key opens again", key(KeyCode::Escape), true, 0, both},
          {"Tab is not Return on the keyboard", key(KeyCode::Tab), true, 0, both},
          {"down twice to close",
           [](MenuRig& rig) {
               rig.Tap(KeyCode::DownArrow);
               rig.Tap(KeyCode::DownArrow);
           },
           true, 2, both},
          {"activating the close row closes", key(KeyCode::Return), false, 0, both}}},
        {"gamepad",
         {{"Start opens the default menu", button(pad::kStart), true, 0, none},
          {"d-pad down", button(pad::kDpadDown), true, 1, none},
          {"south activates", button(pad::kButtonSouth), true, 1, options},
          {"d-pad up", button(pad::kDpadUp), true, 0, options},
          {"south again", button(pad::kButtonSouth), true, 0, both},
          {"east (back) closes", button(pad::kButtonEast), false, 0, both},
          {"Start opens again", button(pad::kStart), true, 0, both},
          {"select (return) closes", button(pad::kSelect), false, 0, both},
          {"Start opens again", button(pad::kStart), true, 0, both},
          {"Start (menu) closes", button(pad::kStart), false, 0, both}}},
        {"mouse",
         {{"the menu button opens", open, true, 0, none},
          {"hovering selects", hover(row(1)), true, 1, none},
          {"a click activates the hovered row", click(row(1)), true, 1, options},
          {"a click on the overlay activates nothing", click(MenuRig::kOutside), true, 1, options},
          {"hovering the first", hover(row(0)), true, 0, options},
          {"the secondary button (back) closes",
           [](MenuRig& rig) {
               rig.script.HoldMouseButton(host::kMouseSecondary, 1);
               rig.Run(3);
           },
           false, 0, options},
          {"opens again", open, true, 0, options},
          {"a click on the close row closes", click(row(2)), false, 0, options}}},
        {"touch",
         {{"the menu button opens", open, true, 0, none},
          {"a tap selects its row and activates it", tap(row(1)), true, 1, options},
          {"a tap on another row", tap(row(0)), true, 0, both},
          {"a tap on the overlay activates nothing", tap(MenuRig::kOutside), true, 0, both},
          {"a tap on the close row closes", tap(row(2)), false, 0, both}}},
    };
    for (const DeviceCase& c : cases) {
        MenuRig rig;
        MainMenu main(rig);
        for (const Step& step : c.steps) {
            SCOPED_TRACE(::testing::Message() << c.device << ": " << step.what);
            step.input(rig);
            rig.Run(10);
            EXPECT_EQ(rig.MenusOpen(), step.open);
            EXPECT_EQ(rig.selector->IsOpen(main.menu), step.open);
            EXPECT_EQ(main.menu.gameObject().ActiveSelf(), step.open);
            if (step.open) {
                EXPECT_EQ(main.menu.selected, step.selected);
            }
            EXPECT_EQ(main.activated, step.activated);
        }
    }
}

TEST(MenuNavigation, HoldingADirectionMovesOneRowAndReleasingReArms) {
    MenuRig rig;
    MainMenu main(rig);
    rig.Open(main.menu);
    rig.script.HoldKey(KeyCode::DownArrow, 40);
    rig.Run(42);
    EXPECT_EQ(main.menu.selected, 1);
    rig.script.HoldKey(KeyCode::DownArrow, 5);
    rig.Run(7);
    EXPECT_EQ(main.menu.selected, 2);
}

TEST(MenuNavigation, ThePointerInUseKeepsTheKeysFromMovingUntilTheKeyboardWritesAlone) {
    MenuRig rig;
    MainMenu main(rig);
    rig.Open(main.menu);
    rig.script.Next().PressKey(KeyCode::DownArrow);
    for (int i = 0; i < 10; ++i)  // the mouse moves in every frame the key is held
        rig.script.At(static_cast<size_t>(i)).MoveMouseTo(MenuRig::kOutside + host::Vec2(float(i), 0.0f));
    rig.Run(10);
    EXPECT_EQ(main.menu.selected, 0);
    rig.Run(2);  // the mouse rests, the held key is the device in use
    EXPECT_EQ(main.menu.selected, 1);
    rig.script.Next().ReleaseKey(KeyCode::DownArrow);
    rig.Run(2);
    EXPECT_EQ(main.menu.selected, 1);
}

TEST(MenuNavigation, AMenuWithoutVisibleOptionsIgnoresNavigationButStillCloses) {
    MenuRig rig;
    MenuUI& empty = rig.AddMenu("empty");
    rig.AddRow<UIMenuAction>(empty, "level only", UIOptionVisibility::Level);
    rig.Run(1);
    rig.Open(empty);
    EXPECT_TRUE(empty.GetOptions().empty());
    rig.Tap(KeyCode::DownArrow);
    rig.Tap(KeyCode::Return);
    EXPECT_EQ(empty.GetSelectedOption(), nullptr);
    EXPECT_TRUE(rig.MenusOpen());
    rig.Tap(KeyCode::Escape);
    EXPECT_FALSE(rig.MenusOpen());
}

TEST(MenuNavigation, TheSelectorOffTheMenuKeyOpensNothing) {
    MenuRig rig;
    MainMenu main(rig);
    rig.selector->SetSelectorState(false);
    rig.Tap(KeyCode::Escape);
    rig.Run(5);
    EXPECT_FALSE(rig.MenusOpen());
    rig.selector->SetSelectorState(true);
    rig.Tap(KeyCode::Escape);
    rig.Run(5);
    EXPECT_TRUE(rig.MenusOpen());
}

TEST(MenuNavigation, AMenuStateWithNoMenuOpenEndsOnceADeviceOtherThanThePointerIsInUse) {
    struct Case {
        const char* device;
        std::function<void(MenuRig&)> input;
        bool stillOpen;
    };
    const Case cases[] = {
        {"keyboard", [](MenuRig& rig) { rig.Tap(KeyCode::DownArrow); }, false},
        {"gamepad", [](MenuRig& rig) { rig.PadButton(pad::kDpadDown); }, false},
        {"mouse",
         [](MenuRig& rig) {
             rig.MoveMouse({300.0f, 300.0f});
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        MenuRig rig;
        MainMenu main(rig);
        c.input(rig);
        rig.state->UpdateUIState(UIState::UI);  // a menu area under the pointer says so, with no menu open
        rig.Run(2);
        EXPECT_EQ(rig.MenusOpen(), c.stillOpen);
    }
}

TEST(MenuNavigation, HoveringSelectsOnlyWhileTheCursorIsShownAndOnlyInTheTopMenu) {
    MenuRig rig;
    MainMenu main(rig);
    MenuUI& sub = rig.AddMenu("sub");
    rig.AddRow<UIMenuAction>(sub, "only");
    rig.Run(1);
    rig.Open(main.menu);
    MenuUIOption::cursorVisible = false;
    rig.MoveMouse(MenuRig::RowCentre(1));
    EXPECT_EQ(main.menu.selected, 0);
    MenuUIOption::cursorVisible = true;
    rig.MoveMouse(MenuRig::RowCentre(2));
    EXPECT_EQ(main.menu.selected, 2);
    rig.Open(sub);
    // Nothing of the submenu covers the main menu's second row.
    sub.gameObject().GetComponent<MenuHitArea>()->raycastTarget = false;
    sub.transform().GetChild(0)->gameObject().GetComponent<MenuHitArea>()->raycastTarget = false;
    ASSERT_EQ(MenuPointer::RaycastAll(rig.scene, MenuRig::RowCentre(1)).front()->Name(), "options");
    rig.MoveMouse(MenuRig::RowCentre(1) + host::Vec2(0.0f, 1.0f));
    EXPECT_EQ(main.menu.selected, 2);
    EXPECT_EQ(rig.pointer->Hovered(), nullptr);
}

TEST(MenuNavigation, AnActionRowRunsItsAuthoredListThenItsCallback) {
    MenuRig rig;
    MenuUI& menu = rig.AddMenu("main");
    UIMenuAction& row = rig.AddRow<UIMenuAction>(menu, "play");
    std::vector<std::string> calls;
    row.action.Add(nullptr, [&] { calls.push_back("authored 1"); });
    row.action.Add(nullptr, [&] { calls.push_back("authored 2"); });
    row.onActivate = [&] { calls.push_back("controller"); };
    rig.Run(1);
    rig.Open(menu);
    rig.Tap(KeyCode::Return);
    EXPECT_EQ(calls, (std::vector<std::string>{"authored 1", "authored 2", "controller"}));
}

}  // namespace
}  // namespace annelid::testing
