#include "ui/menu_builder.h"

#include "host/core/game_object.h"
#include "host/core/scene.h"
#include "host/ui/ui_image.h"
#include "host/ui/ui_rect.h"
#include "host/ui/ui_text.h"
#include "ui/menu_ui.h"
#include "ui/menu_ui_animation.h"
#include "ui/menu_ui_option.h"
#include "ui/menu_ui_selector.h"
#include "ui/menu_widgets.h"
#include "ui/ui_menu_actions.h"

namespace annelid {

void MenuRowStack::LateUpdate() {
    float y = top;
    for (host::Transform* child : transform().Children()) {
        host::GameObject& row = child->gameObject();
        if (!row.ActiveSelf())
            continue;
        if (host::UiRect* rect = row.GetComponent<host::UiRect>())
            rect->position.y = y;
        y += pitch;
    }
}

void MenuActionQueue::Update() {
    const MenuUISelector* selector = MenuUISelector::Instance;
    if (pending_.empty() || (selector && selector->Top()))
        return;
    std::vector<std::function<void()>> run;
    run.swap(pending_);
    for (auto& action : run)
        action();
}

MenuUI* BuiltMenus::Find(const std::string& name) const {
    auto it = menus.find(name);
    return it == menus.end() ? nullptr : it->second;
}

void BuiltMenus::SetLevel(const std::string& level) {
    for (Title& title : titles_) {
        std::string text = title.authored;
        for (size_t at = text.find("{level}"); at != std::string::npos;
             at = text.find("{level}", at + level.size()))
            text.replace(at, 7, level);
        title.text->SetText(text);
    }
}

namespace {

using ActionMap = std::map<std::string, std::function<void()>>;

class Builder {
public:
    Builder(host::Scene& scene, host::Transform& parent, const ActionMap& actions, const MenuLook& look,
            MenuActionQueue& queue)
        : scene_(scene), parent_(parent), actions_(actions), look_(look), queue_(queue) {
        rowLook_->selected = look.selected;
        rowLook_->deselected = look.row;
    }

    // Every panel first, so that rows can open menus built after them.
    void MakePanels(const MenuBook& book, BuiltMenus& out) {
        for (const MenuPlan& plan : book.menus)
            AddPlan(plan);
        for (const Pending& p : plans_)
            out.menus[p.plan.name] = &Panel(p.plan);
    }

    void FillPanels(BuiltMenus& out, std::vector<std::pair<MenuText*, std::string>>& titles) {
        for (const Pending& p : plans_) {
            MenuUI& menu = *out.menus[p.plan.name];
            MenuText& title = Title(menu, p.plan);
            titles.emplace_back(&title, p.plan.title);
            for (size_t i = 0; i < p.plan.rows.size(); ++i)
                Row(menu, p.plan, i, out);
        }
    }

private:
    struct Pending {
        MenuPlan plan;
    };

    // A plan and, for each row that asks to confirm, the question's own menu.
    void AddPlan(const MenuPlan& plan) {
        plans_.push_back({plan});
        for (size_t i = 0; i < plan.rows.size(); ++i) {
            const MenuRowPlan& row = plan.rows[i];
            if (row.confirm.empty())
                continue;
            MenuPlan question;
            question.name = ConfirmName(plan, i);
            question.title = row.confirm;
            MenuRowPlan yes = row;
            yes.text = "Yes";
            yes.confirm.clear();
            MenuRowPlan no;
            no.text = "No";
            no.kind = MenuRowKind::Close;
            question.rows = {yes, no};
            plans_.push_back({question});
        }
    }

    static std::string ConfirmName(const MenuPlan& plan, size_t row) {
        return plan.name + "/confirm " + std::to_string(row + 1);
    }

    // A question is a sentence or two: it gets a smaller type and room for three lines.
    static bool LongTitle(const MenuPlan& plan) { return plan.title.size() > 24; }
    float TitleHeight(const MenuPlan& plan) const {
        return LongTitle(plan) ? look_.titleHeight + 40.0f : look_.titleHeight;
    }

    float FrameHeight(const MenuPlan& plan) const {
        return TitleHeight(plan) + look_.pitch * static_cast<float>(plan.rows.size()) + look_.padding;
    }

    MenuUI& Panel(const MenuPlan& plan) {
        host::GameObject& panel = scene_.NewObject(plan.name, &parent_);
        panel.SetTag("Overlay");
        panel.AddComponent<host::UiRect>().Stretch(0.0f, 0.0f, 0.0f, 0.0f);
        panel.AddComponent<host::UiImage>();
        panel.AddComponent<MenuHitArea>();
        panel.AddComponent<MenuGraphic>().color = {0.0f, 0.0f, 0.0f, 0.0f};
        host::GameObject& frame = scene_.NewObject(plan.name + " frame", &panel.transform());
        frame.AddComponent<host::UiRect>().size = {look_.width, FrameHeight(plan)};
        frame.AddComponent<host::UiImage>();
        frame.AddComponent<MenuHitArea>();
        frame.AddComponent<MenuGraphic>().color = look_.frame;
        host::GameObject& list = scene_.NewObject(plan.name + " rows", &frame.transform());
        list.AddComponent<host::UiRect>().Stretch(0.0f, 0.0f, 0.0f, 0.0f);
        MenuRowStack& stack = list.AddComponent<MenuRowStack>();
        stack.top = TitleHeight(plan);
        stack.pitch = look_.pitch;
        MenuUI& menu = panel.AddComponent<MenuUI>();
        menu.optionList = &list.transform();
        return menu;
    }

    MenuText& Title(MenuUI& menu, const MenuPlan& plan) {
        host::Transform& frame = *menu.transform().GetChild(0);
        host::GameObject& title = scene_.NewObject(plan.name + " title", &frame);
        title.AddComponent<host::UiRect>().Anchor({0.5f, 0.0f}, {0.0f, 14.0f},
                                                  {look_.width - 40.0f, TitleHeight(plan) - 20.0f});
        host::UiText& text = title.AddComponent<host::UiText>();
        text.fontSize = LongTitle(plan) ? look_.titleSize * 0.75f : look_.titleSize;
        text.align = host::TextAlign::Center;
        text.color = look_.ink;
        MenuText& shown = title.AddComponent<MenuText>();
        shown.SetText(plan.title);
        return shown;
    }

    void Row(MenuUI& menu, const MenuPlan& plan, size_t i, const BuiltMenus& built) {
        const MenuRowPlan& row = plan.rows[i];
        host::GameObject& object = scene_.NewObject(plan.name + ": " + row.text, menu.optionList);
        object.AddComponent<host::UiRect>().Anchor({0.5f, 0.0f}, {0.0f, 0.0f},
                                                   {look_.width - 60.0f, look_.rowHeight});
        host::GameObject& label = scene_.NewObject(row.text + " label", &object.transform());
        label.AddComponent<host::UiRect>().Stretch(0.0f, 0.0f, 0.0f, 0.0f);
        host::UiText& text = label.AddComponent<host::UiText>();
        text.fontSize = row.kind == MenuRowKind::Heading ? look_.fontSize * 0.8f : look_.fontSize;
        text.align = host::TextAlign::Center;
        text.color = row.kind == MenuRowKind::Heading ? look_.headingInk : look_.ink;
        label.AddComponent<MenuText>().SetText(row.text);
        if (row.kind == MenuRowKind::Heading) {
            object.AddComponent<MenuUIVisibility>().visibility = row.visibility;
            return;
        }
        object.AddComponent<host::UiImage>();
        object.AddComponent<MenuHitArea>();
        object.AddComponent<MenuGraphic>().color = look_.row;
        MenuUIOption& option = Option(object, row, plan, i, built);
        option.visibility = row.visibility;
        option.animation = rowLook_;
    }

    MenuUIOption& Option(host::GameObject& object, const MenuRowPlan& row, const MenuPlan& plan, size_t i,
                         const BuiltMenus& built) {
        if (!row.confirm.empty()) {
            UIOpenMenu& open = object.AddComponent<UIOpenMenu>();
            open.menuUI = built.Find(ConfirmName(plan, i));
            return open;
        }
        switch (row.kind) {
            case MenuRowKind::Open: {
                UIOpenMenu& open = object.AddComponent<UIOpenMenu>();
                open.menuUI = built.Find(row.menu);
                return open;
            }
            case MenuRowKind::Action: {
                UIMenuAction& action = object.AddComponent<UIMenuAction>();
                auto it = actions_.find(row.action);
                std::function<void()> run = it == actions_.end() ? std::function<void()>{} : it->second;
                MenuActionQueue* queue = &queue_;
                action.onActivate = [queue, run] {
                    if (MenuUISelector* selector = MenuUISelector::Instance)
                        selector->CloseAllMenus();
                    if (run)
                        queue->Queue(run);
                };
                return action;
            }
            case MenuRowKind::Exit:
                return object.AddComponent<UIExit>();
            case MenuRowKind::Close:
            case MenuRowKind::Heading:
                break;
        }
        return object.AddComponent<UICloseMenu>();
    }

    host::Scene& scene_;
    host::Transform& parent_;
    const ActionMap& actions_;
    const MenuLook& look_;
    MenuActionQueue& queue_;
    std::shared_ptr<MenuUIColorAnimation> rowLook_ = std::make_shared<MenuUIColorAnimation>();
    std::vector<Pending> plans_;
};

}  // namespace

BuiltMenus BuiltMenus::Build(host::Scene& scene, host::Transform& parent, const MenuBook& book,
                             const ActionMap& actions, const MenuLook& look) {
    MenuActionQueue* queue = parent.gameObject().GetComponent<MenuActionQueue>();
    if (!queue)
        queue = &parent.gameObject().AddComponent<MenuActionQueue>();
    BuiltMenus out;
    Builder builder(scene, parent, actions, look, *queue);
    builder.MakePanels(book, out);
    std::vector<std::pair<MenuText*, std::string>> titles;
    builder.FillPanels(out, titles);
    for (auto& [text, authored] : titles)
        out.titles_.push_back({text, authored});
    out.SetLevel("");
    return out;
}

}  // namespace annelid
