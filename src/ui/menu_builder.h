#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/core/component.h"
#include "host/core/math.h"
#include "ui/menu_file.h"

namespace host {
class GameObject;
class Scene;
class Transform;
}  // namespace host

namespace annelid {

class MenuText;
class MenuUI;
class MenuUIColorAnimation;

// Keeps the shown rows of an option list one under another: a row hidden in
// this context leaves no gap.
class MenuRowStack : public host::Component {
public:
    float top = 0.0f;
    float pitch = 62.0f;

protected:
    void LateUpdate() override;
};

// The game's actions run from menu rows, after every menu has closed: play
// takes no request while a menu is open.
class MenuActionQueue : public host::Component {
public:
    void Queue(std::function<void()> action) { pending_.push_back(std::move(action)); }
    bool Empty() const { return pending_.empty(); }

protected:
    void Update() override;

private:
    std::vector<std::function<void()>> pending_;
};

// How built menus look, in the canvas's reference units.
struct MenuLook {
    host::Color frame{0.10f, 0.12f, 0.20f, 0.96f};
    host::Color row{0.22f, 0.27f, 0.42f, 1.0f};
    host::Color selected{0.86f, 0.52f, 0.12f, 1.0f};
    host::Color ink{1.0f, 1.0f, 1.0f, 1.0f};
    host::Color headingInk{0.8f, 0.84f, 0.95f, 1.0f};
    float width = 520.0f;
    float titleHeight = 84.0f;
    float rowHeight = 52.0f;
    float pitch = 62.0f;
    float padding = 26.0f;
    float fontSize = 26.0f;
    float titleSize = 34.0f;
};

// The menus of a book, made as hidden panels under `parent` (a canvas with a
// MenuWidgetBinding): each panel covers the screen, its frame sits in the
// middle with the title and the rows. Rows that ask to confirm get a menu of
// their own with the question, "Yes" and "No".
class BuiltMenus {
public:
    std::map<std::string, MenuUI*> menus;

    MenuUI* Find(const std::string& name) const;
    // Fills `{level}` in every title that names it.
    void SetLevel(const std::string& level);

    static BuiltMenus Build(host::Scene& scene, host::Transform& parent, const MenuBook& book,
                            const std::map<std::string, std::function<void()>>& actions,
                            const MenuLook& look = {});

private:
    struct Title {
        MenuText* text = nullptr;
        std::string authored;
    };
    std::vector<Title> titles_;
};

}  // namespace annelid
