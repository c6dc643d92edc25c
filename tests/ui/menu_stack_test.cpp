#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu_rig.h"
#include "ui/menu_ui_animation.h"
#include "ui/ui_menu_actions.h"

namespace annelid::testing {
namespace {

using host::KeyCode;

std::vector<std::string> Names(const MenuUI& menu) {
    std::vector<std::string> out;
    for (const MenuUIOption* option : menu.GetOptions())
        out.push_back(option->gameObject().Name());
    return out;
}

// A main menu whose second row opens a submenu of two rows.
struct TwoMenus {
    explicit TwoMenus(MenuRig& rig) : main(rig.AddMenu("main")), sub(rig.AddMenu("sub")) {
        rig.AddRow<UIMenuAction>(main, "play");
        rig.AddRow<UIOpenMenu>(main, "options").menuUI = &sub;
        rig.AddRow<UIMenuAction>(sub, "sound");
        rig.AddRow<UICloseMenu>(sub, "back");
        rig.selector->defaultMenu = &main;
        rig.Run(1);
    }
    MenuUI& main;
    MenuUI& sub;
};

TEST(MenuStack, MenusOpenOnTopAndCloseOneAtATimeKeepingTheSelectionBelow) {
    MenuRig rig;
    TwoMenus menus(rig);
    rig.Tap(KeyCode::Escape);
    rig.Tap(KeyCode::DownArrow);
    rig.Tap(KeyCode::Return);
    rig.Run(10);
    ASSERT_EQ(rig.selector->menuUI.size(), 2u);
    EXPECT_EQ(rig.selector->Top(), &menus.sub);
    EXPECT_EQ(menus.sub.selected, 0);
    rig.Tap(KeyCode::DownArrow);
    EXPECT_EQ(menus.sub.selected, 1);
    EXPECT_EQ(menus.main.selected, 1);  // the keys move only the top menu

    rig.Tap(KeyCode::Escape);
    rig.Run(10);
    EXPECT_EQ(rig.selector->Top(), &menus.main);
    EXPECT_FALSE(menus.sub.gameObject().ActiveSelf());
    EXPECT_TRUE(menus.main.gameObject().ActiveSelf());
    EXPECT_EQ(menus.main.selected, 1);
    EXPECT_TRUE(rig.MenusOpen());

    rig.Tap(KeyCode::Escape);
    rig.Run(10);
    EXPECT_TRUE(rig.selector->menuUI.empty());
    EXPECT_FALSE(rig.MenusOpen());
}

TEST(MenuStack, OpeningAMenuAlreadyOpenDoesNothingAndClosingNothingIsHarmless) {
    MenuRig rig;
    TwoMenus menus(rig);
    rig.selector->CloseMenu();
    EXPECT_FALSE(rig.MenusOpen());
    rig.Open(menus.main);
    rig.Open(menus.main);
    EXPECT_EQ(rig.selector->menuUI.size(), 1u);
    rig.Open(menus.sub);
    rig.Open(menus.main);
    EXPECT_EQ(rig.selector->menuUI.size(), 2u);
}

TEST(MenuStack, OpeningWaitsForTheNextFixedStep) {
    MenuRig rig;
    TwoMenus menus(rig);
    rig.scene.SetFixedDeltaTime(0.1);  // the next fixed step is several frames away
    rig.selector->OpenUIMenu(menus.main);
    rig.Run(1);
    EXPECT_FALSE(rig.selector->IsOpen(menus.main));
    EXPECT_FALSE(rig.MenusOpen());
    rig.Run(6);
    EXPECT_TRUE(rig.selector->IsOpen(menus.main));
    EXPECT_TRUE(rig.MenusOpen());
}

TEST(MenuStack, CloseAllClosesEveryMenuAtTheNextFixedStep) {
    MenuRig rig;
    TwoMenus menus(rig);
    rig.Open(menus.main);
    rig.Open(menus.sub);
    rig.selector->CloseAllMenus();
    EXPECT_EQ(rig.selector->menuUI.size(), 2u);
    rig.Run(10);
    EXPECT_TRUE(rig.selector->menuUI.empty());
    EXPECT_FALSE(rig.MenusOpen());
    EXPECT_FALSE(menus.main.gameObject().ActiveSelf());
    EXPECT_FALSE(menus.sub.gameObject().ActiveSelf());
}

TEST(MenuStack, TheRowsShownFollowTheContextTheMenuIsOpenedIn) {
    MenuRig rig;
    MenuUI& pause = rig.AddMenu("pause");
    rig.AddRow<UIMenuAction>(pause, "resume", UIOptionVisibility::Level);
    rig.AddRow<UIMenuAction>(pause, "play", UIOptionVisibility::Game);
    host::GameObject& heading = rig.NewRow(pause, "level heading");
    heading.AddComponent<MenuUIVisibility>().visibility = UIOptionVisibility::Level;
    rig.AddRow<UIMenuAction>(pause, "options", UIOptionVisibility::Game | UIOptionVisibility::Level);
    rig.AddRow<UIMenuAction>(pause, "hidden", UIOptionVisibility::None);
    rig.Run(1);
    struct Case {
        GameState context;
        std::vector<std::string> options;
        bool heading;
    };
    const Case cases[] = {
        {GameState::Level, {"resume", "options"}, true},
        {GameState::Menu, {"play", "options"}, false},
        {GameState::Level, {"resume", "options"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.context));
        rig.state->UpdateGameState(c.context);
        rig.Open(pause);
        EXPECT_EQ(Names(pause), c.options);
        EXPECT_EQ(heading.ActiveSelf(), c.heading);
        EXPECT_EQ(pause.selected, 0);
        for (size_t i = 0; i < pause.GetOptions().size(); ++i)
            EXPECT_EQ(pause.GetOptions()[i]->id, static_cast<int>(i));
        rig.Tap(KeyCode::DownArrow);
        EXPECT_EQ(pause.GetSelectedOption()->gameObject().Name(), "options");
        rig.Tap(KeyCode::Escape);
        rig.Run(10);
    }
}

TEST(MenuStack, ReopeningInTheSameContextKeepsTheRowsAndSelectsTheFirst) {
    MenuRig rig;
    TwoMenus menus(rig);
    rig.Open(menus.main);
    rig.Tap(KeyCode::DownArrow);
    rig.Tap(KeyCode::Escape);
    rig.Run(10);
    rig.Open(menus.main);
    EXPECT_EQ(menus.main.selected, 0);
    EXPECT_EQ(Names(menus.main), (std::vector<std::string>{"play", "options"}));
}

TEST(MenuStack, OpeningScalesTheFrameUpAndFadesTheBackgroundInClosingTheReverse) {
    MenuRig rig;
    TwoMenus menus(rig);
    host::Transform& frame = *menus.main.transform().GetChild(0);
    MenuGraphic& background = *menus.main.gameObject().GetComponent<MenuGraphic>();
    rig.selector->OpenUIMenu(menus.main);
    rig.Run(1);  // opened at this frame's fixed step
    ASSERT_TRUE(rig.selector->IsOpen(menus.main));
    std::vector<float> scales, alphas;
    for (int i = 0; i < 8; ++i) {
        rig.Run(1);
        scales.push_back(frame.LocalScale().x);
        alphas.push_back(background.color.a);
    }
    // 0.1 s is 6.4 frames: both grow in a straight line, then stay.
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(scales[static_cast<size_t>(i)], (i + 1) / 6.4f, 1e-4f) << i;
        EXPECT_NEAR(alphas[static_cast<size_t>(i)], 0.7f * (i + 1) / 6.4f, 1e-4f) << i;
    }
    EXPECT_EQ(scales.back(), 1.0f);
    EXPECT_FLOAT_EQ(alphas.back(), 0.7f);

    rig.selector->CloseMenu();
    rig.Run(3);
    EXPECT_LT(frame.LocalScale().x, 1.0f);
    EXPECT_TRUE(menus.main.gameObject().ActiveSelf());
    rig.Run(5);
    EXPECT_EQ(frame.LocalScale().x, 0.0f);
    EXPECT_EQ(background.color.a, 0.0f);
    EXPECT_FALSE(menus.main.gameObject().ActiveSelf());
}

TEST(MenuStack, AMenuOpenedAgainWhileClosingStaysOpen) {
    MenuRig rig;
    TwoMenus menus(rig);
    rig.Open(menus.main);
    rig.selector->CloseMenu();
    rig.Run(2);
    rig.selector->OpenUIMenu(menus.main);
    rig.Run(20);
    EXPECT_TRUE(menus.main.gameObject().ActiveSelf());
    EXPECT_EQ(menus.main.transform().GetChild(0)->LocalScale().x, 1.0f);
}

TEST(MenuStack, SelectingPlaysTheSelectSoundActivatingTheActionSoundOpeningNone) {
    MenuRig rig;
    TwoMenus menus(rig);
    rig.Open(menus.main);
    EXPECT_TRUE(rig.audio->played.empty());
    rig.Tap(KeyCode::DownArrow);
    EXPECT_EQ(rig.audio->played, (std::vector<std::string>{"select"}));
    rig.MoveMouse(MenuRig::RowCentre(0));
    EXPECT_EQ(rig.audio->played, (std::vector<std::string>{"select", "select"}));
    rig.Tap(KeyCode::Return);
    EXPECT_EQ(rig.audio->played, (std::vector<std::string>{"select", "select", "action"}));
}

TEST(MenuStack, RowsPopAndTheirAnimationShowsTheSelection) {
    MenuRig rig;
    MenuUI& menu = rig.AddMenu("main");
    auto colours = std::make_shared<MenuUIColorAnimation>();
    colours->selected = {1.0f, 1.0f, 0.0f, 1.0f};
    colours->deselected = {0.5f, 0.5f, 0.5f, 1.0f};
    auto grow = std::make_shared<MenuUIScaleAnimation>();
    grow->scale = 1.25f;
    UIMenuAction& first = rig.AddRow<UIMenuAction>(menu, "first");
    first.animation = colours;
    MenuGraphic& image = first.gameObject().AddComponent<MenuGraphic>();
    UIMenuAction& second = rig.AddRow<UIMenuAction>(menu, "second");
    second.animation = grow;
    rig.Run(1);
    rig.Open(menu);
    EXPECT_EQ(image.color, colours->selected);
    EXPECT_EQ(second.transform().LocalScale(), host::Vec3(1.0f));
    rig.script.HoldKey(KeyCode::DownArrow, 1);
    rig.Run(2);  // the pop is half way up: 0.05 s is 3.2 frames
    EXPECT_EQ(image.color, colours->deselected);
    EXPECT_EQ(second.transform().LocalScale(), host::Vec3(1.25f));
    host::Transform& pop = *second.transform().GetChild(0);
    EXPECT_GT(pop.LocalScale().x, 1.0f);
    EXPECT_EQ(pop.LocalScale().y, 1.0f);
    rig.Run(8);
    EXPECT_EQ(pop.LocalScale(), host::Vec3(1.0f));
}

TEST(MenuStack, TheExitRowQuitsTheApplication) {
    MenuRig rig;
    MenuUI& menu = rig.AddMenu("main");
    rig.AddRow<UIExit>(menu, "quit");
    int quits = 0;
    rig.selector->quitApplication = [&] { ++quits; };
    rig.Run(1);
    rig.Open(menu);
    rig.Tap(KeyCode::Return);
    EXPECT_EQ(quits, 1);
}

TEST(MenuStack, AMenuFirstActivatedByOpeningItStaysOpen) {
    MenuRig rig;
    host::GameObject& hidden = rig.scene.NewObject("hidden screens");
    hidden.SetActive(false);
    rig.menuParent = &hidden.transform();
    MenuUI& menu = rig.AddMenu("late");
    rig.AddRow<UIMenuAction>(menu, "row");
    rig.Run(1);
    hidden.SetActive(true);  // the menu wakes in the frame it is opened: its first frame comes after
    menu.gameObject().SetActive(false);
    rig.Open(menu);
    EXPECT_TRUE(menu.gameObject().ActiveInHierarchy());
    EXPECT_TRUE(rig.MenusOpen());
}

TEST(MenuStack, ARightClickThatClosesASubmenuGivesThePressOnlyToTheTopMenu) {
    MenuRig rig;
    TwoMenus menus(rig);
    std::vector<std::string> activated;
    rig.Open(menus.main);
    auto* play = dynamic_cast<UIMenuAction*>(menus.main.GetOptions()[0]);
    ASSERT_NE(play, nullptr);
    play->onActivate = [&] { activated.push_back("play"); };
    rig.Open(menus.sub);
    rig.script.Next().MoveMouseTo(MenuRig::RowCentre(0));
    rig.Run(2);
    rig.script.HoldMouseButton(host::kMouseSecondary, 2);
    rig.Run(5);
    EXPECT_EQ(rig.selector->Top(), &menus.main);
    EXPECT_TRUE(activated.empty());
}

}  // namespace
}  // namespace annelid::testing
