#include "ui/menu_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/core/scene.h"
#include "host/ui/ui_rect.h"
#include "menu_rig.h"
#include "ui/menu_builder.h"
#include "ui/menu_widgets.h"

namespace annelid::testing {
namespace {

TEST(MenuFile, ARowOfEveryKindIsReadWithItsContext) {
    host::LoadErrors errors;
    auto plan = ParseMenuFile(R"({"title": "Level {level}", "rows": [
        {"text": "Resume", "does": "close"},
        {"text": "Options", "does": "open", "menu": "options"},
        {"text": "Undo", "does": "action", "action": "undo", "shown": "level"},
        {"text": "Exit", "does": "exit", "confirm": "Leave the game?", "shown": "map"},
        {"text": "Made by us", "does": "heading"}]})",
                              "menus/pause.json", errors);
    ASSERT_TRUE(plan) << errors.ToString();
    EXPECT_EQ(plan->name, "pause");
    EXPECT_EQ(plan->title, "Level {level}");
    ASSERT_EQ(plan->rows.size(), 5u);
    EXPECT_EQ(plan->rows[0].kind, MenuRowKind::Close);
    EXPECT_EQ(plan->rows[0].visibility, UIOptionVisibility::Game | UIOptionVisibility::Level);
    EXPECT_EQ(plan->rows[1].menu, "options");
    EXPECT_EQ(plan->rows[2].action, "undo");
    EXPECT_EQ(plan->rows[2].visibility, UIOptionVisibility::Level);
    EXPECT_EQ(plan->rows[3].confirm, "Leave the game?");
    EXPECT_EQ(plan->rows[3].visibility, UIOptionVisibility::Game);
    EXPECT_EQ(plan->rows[4].kind, MenuRowKind::Heading);
}

TEST(MenuFile, EachMistakeIsNamedByFileRowAndField) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"rows": []})", "m.json: object 'menu', field 'rows': a menu needs a list of at least one row"},
        {R"({"rows": [{"text": "A", "does": "close"}], "colour": 1})",
         "m.json: object 'menu', field 'colour': unknown field"},
        {R"({"rows": [{"text": "A", "does": "fly"}]})",
         "m.json: object 'row 1', field 'does': unknown \"fly\""},
        {R"({"rows": [{"does": "close"}]})", "m.json: object 'row 1', field 'text': a row needs a text"},
        {R"({"rows": [{"text": "A"}]})",
         "m.json: object 'row 1', field 'does': a row needs to say what it does"},
        {R"({"rows": [{"text": "A", "does": "close"}, {"text": "B", "does": "open"}]})",
         "m.json: object 'row 2', field 'menu': an \"open\" row names the menu it opens"},
        {R"({"rows": [{"text": 3, "does": "close"}]})",
         "m.json: object 'row 1', field 'text': must be a text"},
        {R"({"rows": [{"text": "A", "does": "close", "shown": "space"}]})",
         "m.json: object 'row 1', field 'shown': unknown \"space\""},
        {R"({"rows": [{"text": "A", "does": "close", "confirm": "Sure?"}]})",
         "m.json: object 'row 1', field 'confirm': only \"action\" and \"exit\" rows ask to confirm"},
        {R"({"rows": [{"text": "A", "does": "close", "text": "B"}]})", "m.json: line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        host::LoadErrors errors;
        EXPECT_FALSE(ParseMenuFile(c.text, "m.json", errors));
        ASSERT_FALSE(errors.Empty());
        EXPECT_NE(errors.ToString().find(c.expected), std::string::npos) << errors.ToString();
    }
}

// A folder of menu files written for one test.
class MenuFolder {
public:
    MenuFolder()
        : path_(std::filesystem::temp_directory_path() / ("annelid-menus-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~MenuFolder() { std::filesystem::remove_all(path_); }
    void Write(const std::string& name, const std::string& text) { std::ofstream(path_ / name) << text; }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

TEST(MenuFile, TheFolderIsCheckedAsAWholeAndABadFolderGivesNothing) {
    MenuFolder folder;
    folder.Write("main.json", R"({"title": "Main", "rows": [
        {"text": "Options", "does": "open", "menu": "options"},
        {"text": "Fly", "does": "action", "action": "fly"}]})");
    host::LoadErrors errors;
    const MenuFileRules rules{{"undo"}, {"main", "pause"}};
    EXPECT_FALSE(LoadMenuFolder(folder.path(), rules, errors));
    const std::string text = errors.ToString();
    EXPECT_NE(text.find("main.json: object 'row 1', field 'menu': no menu \"options\" in the folder"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("main.json: object 'row 2', field 'action': the game has no action \"fly\""),
              std::string::npos);
    EXPECT_NE(text.find("pause.json: the game needs this menu and it is missing"), std::string::npos);
    EXPECT_EQ(errors.Count(), 3u);
}

TEST(MenuFile, TheShippedMenusLoadWithTheGamesActions) {
    host::LoadErrors errors;
    const MenuFileRules rules{{"resetProgress", "undo", "restart", "leaveLevel"}, {"main", "pause"}};
    auto book = LoadMenuFolder(std::filesystem::path(ANNELID_CONTENT_DIR) / "menus", rules, errors);
    ASSERT_TRUE(book) << errors.ToString();
    const MenuPlan* pause = book->Find("pause");
    ASSERT_NE(pause, nullptr);
    const bool leaves = std::any_of(pause->rows.begin(), pause->rows.end(),
                                    [](const MenuRowPlan& r) { return r.action == "leaveLevel"; });
    EXPECT_TRUE(leaves);  // the keys' defaults have no Return: the menu is the way out of a level
}

// The rig's menus built from a book: plain state only, navigated by the keys.
struct BuiltRig {
    explicit BuiltRig(const std::string& mainText) {
        host::LoadErrors errors;
        book.menus.push_back(*ParseMenuFile(mainText, "main.json", errors));
        book.menus.push_back(*ParseMenuFile(
            R"({"title": "Options", "rows": [{"text": "Back", "does": "close"}]})", "options.json", errors));
        host::GameObject& canvas = rig.scene.NewObject("canvas");
        menus = BuiltMenus::Build(rig.scene, canvas.transform(), book,
                                  {{"reset", [this] { log.push_back("reset"); }}});
        rig.selector->defaultMenu = menus.Find("main");
        rig.selector->quitApplication = [this] { log.push_back("quit"); };
        rig.Run(2);
    }
    std::string Selected() const {
        const MenuUI* top = rig.selector->Top();
        if (!top || !top->GetSelectedOption())
            return "";
        return top->GetSelectedOption()->gameObject().Name();
    }
    MenuRig rig;
    MenuBook book;
    BuiltMenus menus;
    std::vector<std::string> log;
};

TEST(BuiltMenus, TheKeysWalkTheRowsAndAConfirmedActionRunsOnceEveryMenuHasClosed) {
    BuiltRig built(R"({"title": "Main", "rows": [
        {"text": "Continue", "does": "close"},
        {"text": "Options", "does": "open", "menu": "options"},
        {"text": "Reset", "does": "action", "action": "reset", "confirm": "Reset everything?"},
        {"text": "Exit", "does": "exit", "confirm": "Leave?"}]})");
    MenuRig& rig = built.rig;
    rig.Tap(host::KeyCode::Escape);
    rig.Run(10);
    ASSERT_TRUE(rig.MenusOpen());
    EXPECT_EQ(built.Selected(), "main: Continue");
    rig.Tap(host::KeyCode::DownArrow);
    rig.Tap(host::KeyCode::Return);
    rig.Run(10);
    EXPECT_EQ(rig.selector->Top(), built.menus.Find("options"));
    rig.Tap(host::KeyCode::Return);  // Back
    rig.Run(10);
    rig.Tap(host::KeyCode::DownArrow);
    rig.Tap(host::KeyCode::Return);
    rig.Run(10);
    ASSERT_EQ(rig.selector->Top(), built.menus.Find("main/confirm 3"));
    EXPECT_EQ(built.Selected(), "main/confirm 3: Yes");
    rig.Tap(host::KeyCode::DownArrow);
    rig.Tap(host::KeyCode::Return);  // No: back to the main menu, nothing done
    rig.Run(10);
    EXPECT_EQ(rig.selector->Top(), built.menus.Find("main"));
    EXPECT_TRUE(built.log.empty());
    rig.Tap(host::KeyCode::Return);
    rig.Run(10);
    rig.script.HoldKey(host::KeyCode::Return, 1);  // Yes
    rig.Run(1);
    EXPECT_TRUE(rig.MenusOpen());
    EXPECT_TRUE(built.log.empty());  // not while a menu is still open
    rig.Run(10);
    EXPECT_FALSE(rig.MenusOpen());
    EXPECT_EQ(built.log, (std::vector<std::string>{"reset"}));
}

TEST(BuiltMenus, RowsOfTheOtherContextLeaveNoGapAndTheTitleShowsTheLevel) {
    BuiltRig built(R"({"title": "Level {level}", "rows": [
        {"text": "On the map", "does": "close", "shown": "map"},
        {"text": "Resume", "does": "close"},
        {"text": "Credits line", "does": "heading"}]})");
    MenuRig& rig = built.rig;
    rig.state->UpdateGameState(GameState::Level);
    built.menus.SetLevel("7");
    rig.Tap(host::KeyCode::Escape);
    rig.Run(10);
    MenuUI& main = *built.menus.Find("main");
    ASSERT_EQ(main.GetOptions().size(), 1u);
    EXPECT_EQ(built.Selected(), "main: Resume");
    host::Transform& rows = *main.optionList;
    const float top = rows.GetChild(1)->gameObject().GetComponent<host::UiRect>()->position.y;
    const float next = rows.GetChild(2)->gameObject().GetComponent<host::UiRect>()->position.y;
    EXPECT_FALSE(rows.GetChild(0)->gameObject().ActiveSelf());
    EXPECT_EQ(top, MenuLook{}.titleHeight);
    EXPECT_EQ(next, top + MenuLook{}.pitch);
    const MenuText* title = main.transform().GetChild(0)->GetChild(1)->gameObject().GetComponent<MenuText>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Text(), "Level 7");
}

}  // namespace
}  // namespace annelid::testing
