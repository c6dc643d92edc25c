#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/core/load_error.h"
#include "ui/ui_option_visibility.h"

namespace annelid {

// What a menu row does when activated.
enum class MenuRowKind {
    Close,    // closes the menu on top
    Open,     // opens `menu` over this one
    Action,   // closes every menu, then runs the game's `action`
    Exit,     // quits the game
    Heading,  // a line of text, not selectable
};

// One row as authored. A row with `confirm` opens a small menu asking that
// question first: "Yes" does the row's thing, "No" goes back.
struct MenuRowPlan {
    MenuRowKind kind = MenuRowKind::Close;
    std::string text;
    std::string menu;
    std::string action;
    std::string confirm;
    UIOptionVisibility visibility = UIOptionVisibility::Game | UIOptionVisibility::Level;
};

// One menu file: its name is the file's stem. The title may name `{level}`,
// filled in by the game with the level being played.
struct MenuPlan {
    std::string name;
    std::string file;
    std::string title;
    std::vector<MenuRowPlan> rows;
};

// Every menu of a folder, checked as a whole: unknown keys and kinds, rows
// without text, menus opened that do not exist, actions the game does not
// know, and menus the game needs that are missing. On any error nothing is
// returned and `errors` names the file, the row and the field.
struct MenuBook {
    std::vector<MenuPlan> menus;
    const MenuPlan* Find(const std::string& name) const;
};

struct MenuFileRules {
    std::set<std::string> actions;   // the game's action names
    std::set<std::string> required;  // menus the game opens by name
};

std::optional<MenuBook> LoadMenuFolder(const std::filesystem::path& folder, const MenuFileRules& rules,
                                       host::LoadErrors& errors);
// One file's text, for tests and tools; `rules.required` is not checked here,
// nor are the menus other rows open.
std::optional<MenuPlan> ParseMenuFile(const std::string& text, const std::string& file,
                                      host::LoadErrors& errors);

}  // namespace annelid
