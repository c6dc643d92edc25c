#include "ui/menu_ui_option.h"

#include "host/core/game_object.h"
#include "tween/extension_methods.h"

namespace annelid {

void MenuUIOption::Select(bool force) {
    if (animation)
        animation->OnSelected(gameObject());
    Pop();
    if (!force && audioEntry)
        PlaySound(audioEntry->select);
}

void MenuUIOption::Deselect() {
    if (animation)
        animation->OnDeselected(gameObject());
    OnDeselected();
}

void MenuUIOption::Action() {
    Pop();
    if (audioEntry)
        PlaySound(audioEntry->action);
    OnAction();
}

void MenuUIOption::OnPointerEnter() {
    if (cursorVisible && onSelect)
        onSelect(*this);
}

void MenuUIOption::Pop() {
    if (transform().ChildCount() == 0)
        return;
    tween::Tween(*transform().GetChild(0))
        .ToScale(host::Vec3(1.1f, 1.0f, 1.1f), 0.05f)
        .ToScale(host::Vec3(1.0f), 0.05f);
}

void MenuUIOption::PlaySound(const AudioEntry& entry) {
    if (!menuAudioPlayer)
        return;
    if (IMenuAudioSource* source = menuAudioPlayer())
        source->Play(entry);
}

}  // namespace annelid
