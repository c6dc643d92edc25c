#include "ui/menu_pointer.h"

#include <algorithm>

#include "host/core/game_object.h"
#include "host/core/scene.h"
#include "host/input/input_service.h"
#include "input/global_input.h"
#include "input/pointer_pick.h"
#include "ui/menu_ui.h"
#include "ui/menu_ui_option.h"
#include "ui/menu_ui_selector.h"
#include "ui/menu_widgets.h"

namespace annelid {

std::vector<host::GameObject*> MenuPointer::RaycastAll(const host::Scene& scene, host::Vec2 pixel) {
    std::vector<host::GameObject*> hits;
    for (MenuHitArea* area : scene.FindAll<MenuHitArea>()) {
        if (area->raycastTarget && area->IsActiveAndEnabled() && area->Contains(pixel))
            hits.push_back(&area->gameObject());
    }
    std::reverse(hits.begin(), hits.end());
    return hits;
}

host::GameObject* MenuPointer::FirstHit(const host::Scene& scene) {
    std::optional<host::Vec2> pointer = PointerPosition(scene);
    if (!pointer)
        return nullptr;
    std::vector<host::GameObject*> hits = RaycastAll(scene, *pointer);
    return hits.empty() ? nullptr : hits.front();
}

MenuUIOption* MenuPointer::OptionAt(host::Vec2 pixel) const {
    std::vector<host::GameObject*> hits = RaycastAll(scene(), pixel);
    if (hits.empty())
        return nullptr;
    MenuUIOption* option = hits.front()->GetComponentInParent<MenuUIOption>();
    if (!option)
        return nullptr;
    // Rows of a menu under the top one are not the player's to pick.
    const MenuUISelector* selector = MenuUISelector::Instance;
    if (selector && option->gameObject().GetComponentInParent<MenuUI>() != selector->Top())
        return nullptr;
    return option;
}

bool MenuPointer::PressBeganInTopMenu() const {
    const MenuUISelector* selector = MenuUISelector::Instance;
    return !selector || pressTop_.Get() == selector->Top();
}

// Hover follows the pointer only when it moves or a finger is down, so a
// mouse resting on a row does not take the selection back from the keys.
void MenuPointer::Update() {
    const host::InputService* service = host::InputService::Find(scene());
    std::optional<host::Vec2> pointer = PointerPosition(scene());
    if (!service || !pointer)
        return;
    const bool touching = !service->state().Touches().empty();
    if (touching || !last_ || *last_ != *pointer) {
        MenuUIOption* now = OptionAt(*pointer);
        MenuUIOption* before = hovered_.Get();
        if (now != before) {
            hovered_ = now;
            if (before)
                before->OnPointerExit();
            if (now)
                now->OnPointerEnter();
        }
    }
    last_ = pointer;
    const host::InputState& in = service->state();
    bool pressed = false;
    for (int button : {host::kMousePrimary, host::kMouseSecondary, host::kMouseMiddle})
        pressed = pressed || in.GetMouseButtonDown(button);
    for (const host::Touch& touch : in.Touches())
        pressed = pressed || touch.phase == host::TouchPhase::Began;
    if (pressed)
        pressTop_ = MenuUISelector::Instance ? MenuUISelector::Instance->Top() : nullptr;
    if (GlobalInput::GetAction(InputAction::Select) && GlobalInput::mouse && PressBeganInTopMenu()) {
        std::vector<host::GameObject*> hits = RaycastAll(scene(), *pointer);
        if (!hits.empty()) {
            if (MenuButton* button = hits.front()->GetComponentInParent<MenuButton>())
                button->onClick();
        }
    }
}

}  // namespace annelid
