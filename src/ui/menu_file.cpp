#include "ui/menu_file.h"

#include <algorithm>
#include <map>

#include "host/core/json_reader.h"

namespace annelid {

namespace {

using nlohmann::json;

const std::map<std::string, MenuRowKind, std::less<>>& Kinds() {
    static const std::map<std::string, MenuRowKind, std::less<>> kinds{
        {"close", MenuRowKind::Close}, {"open", MenuRowKind::Open},       {"action", MenuRowKind::Action},
        {"exit", MenuRowKind::Exit},   {"heading", MenuRowKind::Heading},
    };
    return kinds;
}

const std::map<std::string, UIOptionVisibility, std::less<>>& Contexts() {
    static const std::map<std::string, UIOptionVisibility, std::less<>> contexts{
        {"map", UIOptionVisibility::Game},
        {"level", UIOptionVisibility::Level},
        {"both", UIOptionVisibility::Game | UIOptionVisibility::Level},
    };
    return contexts;
}

// Reads one file's rows; every problem is added, none stops the others.
class MenuParser {
public:
    MenuParser(const std::string& file, host::LoadErrors& errors) : file_(file), errors_(errors) {}

    std::optional<MenuPlan> Parse(const json& doc, std::string name) {
        const size_t before = errors_.Count();
        MenuPlan plan;
        plan.name = std::move(name);
        plan.file = file_;
        if (!doc.is_object()) {
            Add("", "", "a menu file is an object with \"title\" and \"rows\"");
            return std::nullopt;
        }
        for (const auto& [key, value] : doc.items()) {
            if (key == "title")
                plan.title = String(value, "menu", key);
            else if (key != "rows")
                Add("menu", key, "unknown field (a menu has \"title\" and \"rows\")");
        }
        const auto rows = doc.find("rows");
        if (rows == doc.end() || !rows->is_array() || rows->empty()) {
            Add("menu", "rows", "a menu needs a list of at least one row");
        } else {
            for (size_t i = 0; i < rows->size(); ++i)
                plan.rows.push_back(Row((*rows)[i], "row " + std::to_string(i + 1)));
        }
        if (errors_.Count() != before)
            return std::nullopt;
        return plan;
    }

private:
    MenuRowPlan Row(const json& value, const std::string& where) {
        MenuRowPlan row;
        if (!value.is_object()) {
            Add(where, "", "a row is an object with \"text\" and \"does\"");
            return row;
        }
        bool hasKind = false;
        for (const auto& [key, field] : value.items()) {
            if (key == "text") {
                row.text = String(field, where, key);
            } else if (key == "does") {
                const std::string kind = String(field, where, key);
                if (auto it = Kinds().find(kind); it != Kinds().end()) {
                    row.kind = it->second;
                    hasKind = true;
                } else if (field.is_string()) {
                    Add(where, key, "unknown \"" + kind + "\" (close, open, action, exit or heading)");
                }
            } else if (key == "menu") {
                row.menu = String(field, where, key);
            } else if (key == "action") {
                row.action = String(field, where, key);
            } else if (key == "confirm") {
                row.confirm = String(field, where, key);
            } else if (key == "shown") {
                const std::string context = String(field, where, key);
                if (auto it = Contexts().find(context); it != Contexts().end())
                    row.visibility = it->second;
                else if (field.is_string())
                    Add(where, key, "unknown \"" + context + "\" (map, level or both)");
            } else {
                Add(where, key, "unknown field (text, does, menu, action, confirm, shown)");
            }
        }
        if (row.text.empty())
            Add(where, "text", "a row needs a text");
        if (!hasKind && !value.contains("does"))
            Add(where, "does", "a row needs to say what it does");
        if (hasKind && row.kind == MenuRowKind::Open && row.menu.empty())
            Add(where, "menu", "an \"open\" row names the menu it opens");
        if (hasKind && row.kind == MenuRowKind::Action && row.action.empty())
            Add(where, "action", "an \"action\" row names the game's action");
        if (hasKind && !row.menu.empty() && row.kind != MenuRowKind::Open)
            Add(where, "menu", "only an \"open\" row names a menu");
        if (hasKind && !row.action.empty() && row.kind != MenuRowKind::Action)
            Add(where, "action", "only an \"action\" row names an action");
        if (hasKind && !row.confirm.empty() && row.kind != MenuRowKind::Action &&
            row.kind != MenuRowKind::Exit)
            Add(where, "confirm", "only \"action\" and \"exit\" rows ask to confirm");
        return row;
    }

    std::string String(const json& value, const std::string& where, const std::string& key) {
        if (!value.is_string()) {
            Add(where, key, "must be a text");
            return {};
        }
        return value.get<std::string>();
    }

    void Add(const std::string& object, const std::string& field, const std::string& message) {
        errors_.Add(host::LoadError{file_, object, field, message});
    }

    const std::string& file_;
    host::LoadErrors& errors_;
};

std::string StemOf(const std::string& file) {
    return std::filesystem::path(file).stem().string();
}

}  // namespace

const MenuPlan* MenuBook::Find(const std::string& name) const {
    auto it = std::find_if(menus.begin(), menus.end(), [&](const MenuPlan& m) { return m.name == name; });
    return it == menus.end() ? nullptr : &*it;
}

std::optional<MenuPlan> ParseMenuFile(const std::string& text, const std::string& file,
                                      host::LoadErrors& errors) {
    std::optional<json> doc = host::ParseJson(text, file, errors);
    if (!doc)
        return std::nullopt;
    return MenuParser(file, errors).Parse(*doc, StemOf(file));
}

std::optional<MenuBook> LoadMenuFolder(const std::filesystem::path& folder, const MenuFileRules& rules,
                                       host::LoadErrors& errors) {
    const size_t before = errors.Count();
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    }
    if (ec) {
        errors.Add(host::LoadError{folder.string(), "", "", "cannot read the menus folder: " + ec.message()});
        return std::nullopt;
    }
    std::sort(files.begin(), files.end());
    MenuBook book;
    for (const auto& path : files) {
        std::optional<json> doc = host::ReadJsonFile(path, errors);
        if (!doc)
            continue;
        if (auto plan = MenuParser(path.string(), errors).Parse(*doc, path.stem().string()))
            book.menus.push_back(std::move(*plan));
    }
    for (const MenuPlan& menu : book.menus) {
        for (size_t i = 0; i < menu.rows.size(); ++i) {
            const MenuRowPlan& row = menu.rows[i];
            const std::string where = "row " + std::to_string(i + 1);
            if (row.kind == MenuRowKind::Open && !book.Find(row.menu))
                errors.Add(
                    host::LoadError{menu.file, where, "menu", "no menu \"" + row.menu + "\" in the folder"});
            if (row.kind == MenuRowKind::Action && !rules.actions.contains(row.action))
                errors.Add(host::LoadError{menu.file, where, "action",
                                           "the game has no action \"" + row.action + "\""});
        }
    }
    for (const std::string& name : rules.required) {
        if (!book.Find(name))
            errors.Add(host::LoadError{(folder / (name + ".json")).string(), "", "",
                                       "the game needs this menu and it is missing"});
    }
    if (errors.Count() != before)
        return std::nullopt;
    return book;
}

}  // namespace annelid
