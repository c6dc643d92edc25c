#include "ui/menu_ui_animation.h"

#include "host/core/game_object.h"
#include "ui/menu_widgets.h"

namespace annelid {

namespace {

void Tint(host::GameObject& obj, host::Color color) {
    if (auto* image = obj.GetComponent<MenuGraphic>())
        image->color = color;
}

}  // namespace

void MenuUIColorAnimation::OnSelected(host::GameObject& obj) const {
    Tint(obj, selected);
}

void MenuUIColorAnimation::OnDeselected(host::GameObject& obj) const {
    Tint(obj, deselected);
}

void MenuUIScaleAnimation::OnSelected(host::GameObject& obj) const {
    obj.transform().SetLocalScale(host::Vec3(scale));
}

void MenuUIScaleAnimation::OnDeselected(host::GameObject& obj) const {
    obj.transform().SetLocalScale(host::Vec3(1.0f));
}

}  // namespace annelid
