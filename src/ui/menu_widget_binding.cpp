#include "ui/menu_widget_binding.h"

#include <algorithm>

#include "host/core/game_object.h"
#include "host/core/scene.h"
#include "host/input/input_service.h"
#include "host/ui/ui_slider.h"
#include "host/ui/ui_text.h"
#include "host/ui/ui_toggle.h"
#include "host/ui/ui_widget.h"
#include "ui/menu_widgets.h"

namespace annelid {

namespace {

bool Contains(const std::vector<host::Ref<host::Component>>& list, const host::Component& c) {
    return std::any_of(list.begin(), list.end(),
                       [&](const host::Ref<host::Component>& r) { return r.Raw() == &c; });
}

}  // namespace

void MenuWidgetBinding::BindOnce(host::UiToggle& drawn) {
    if (Contains(bound_, drawn))
        return;
    bound_.emplace_back(&drawn);
    drawn.raycastTarget = false;
    MenuToggle* model = drawn.gameObject().GetComponent<MenuToggle>();
    drawn.onValueChanged.Add(this, [model](bool on) { model->SetIsOn(on); });
}

void MenuWidgetBinding::BindOnce(host::UiSlider& drawn) {
    if (Contains(bound_, drawn))
        return;
    bound_.emplace_back(&drawn);
    MenuSlider* model = drawn.gameObject().GetComponent<MenuSlider>();
    drawn.onValueChanged.Add(this, [model](float v) { model->SetValue(v); });
}

void MenuWidgetBinding::LateUpdate() {
    std::erase_if(bound_, [](const host::Ref<host::Component>& r) { return !r.Alive(); });
    if (const host::InputService* service = host::InputService::Find(scene()))
        screenHeight = service->state().ScreenSize().y;
    for (MenuGraphic* graphic : gameObject().GetComponentsInChildren<MenuGraphic>()) {
        if (auto* drawn = graphic->gameObject().GetComponent<host::UiWidget>())
            drawn->color = graphic->color;
    }
    for (MenuText* text : gameObject().GetComponentsInChildren<MenuText>()) {
        if (auto* drawn = text->gameObject().GetComponent<host::UiText>())
            drawn->SetText(text->Text());
    }
    for (MenuToggle* toggle : gameObject().GetComponentsInChildren<MenuToggle>()) {
        if (auto* drawn = toggle->gameObject().GetComponent<host::UiToggle>()) {
            BindOnce(*drawn);
            drawn->SetIsOn(toggle->IsOn());
        }
    }
    for (MenuSlider* slider : gameObject().GetComponentsInChildren<MenuSlider>()) {
        if (auto* drawn = slider->gameObject().GetComponent<host::UiSlider>()) {
            BindOnce(*drawn);
            drawn->SetRange(slider->MinValue(), slider->MaxValue());
            drawn->SetValue(slider->Value());
        }
    }
    for (MenuHitArea* area : gameObject().GetComponentsInChildren<MenuHitArea>()) {
        if (const auto* drawn = area->gameObject().GetComponent<host::UiWidget>()) {
            const host::UiBox& box = drawn->Box();
            area->min = {box.x, screenHeight - (box.y + box.height)};
            area->max = {box.x + box.width, screenHeight - box.y};
            area->raycastTarget = drawn->raycastTarget;
        }
    }
}

}  // namespace annelid
