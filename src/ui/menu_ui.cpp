#include "ui/menu_ui.h"

#include "host/core/game_object.h"
#include "tween/extension_methods.h"
#include "ui/menu_ui_option.h"
#include "ui/menu_widgets.h"

namespace annelid {

void MenuUI::Start() {
    if (!opened_)
        gameObject().SetActive(false);
}

void MenuUI::SetupMenuUIOptions() {
    SetSelected(-1, false);
    options.clear();
    if (!optionList)
        return;
    for (host::Transform* row : optionList->Children()) {
        host::GameObject& object = row->gameObject();
        if (MenuUIOption* option = object.GetComponent<MenuUIOption>()) {
            if (!SharesBit(option->visibility, visibility)) {
                object.SetActive(false);
                continue;
            }
            object.SetActive(true);
            option->id = static_cast<int>(options.size());
            options.push_back(option);
            option->onSelect = [this](MenuUIOption& chosen) { SetSelected(chosen.id, false); };
            option->menuAudioPlayer = [this] { return asource; };
        } else if (const MenuUIVisibility* shown = object.GetComponent<MenuUIVisibility>()) {
            object.SetActive(SharesBit(shown->visibility, visibility));
        }
    }
}

void MenuUI::UpdateViewMode(UIOptionVisibility mode) {
    if (mode == visibility)
        return;
    visibility = mode;
    SetupMenuUIOptions();
    SetSelected(0, true);
}

void MenuUI::SetSelected(int id, bool force) {
    if (Valid(selected))
        options[static_cast<size_t>(selected)]->Deselect();
    selected = id;
    if (Valid(id))
        options[static_cast<size_t>(id)]->Select(force);
}

void MenuUI::Increment(int dir, bool force) {
    const int count = static_cast<int>(options.size());
    int i = selected + dir;
    if (i < 0)
        i = count - 1;
    else if (i >= count)
        i = 0;
    SetSelected(i, force);
}

MenuUIOption* MenuUI::GetSelectedOption() const {
    return Valid(selected) ? options[static_cast<size_t>(selected)] : nullptr;
}

// A menu closed and opened again within the closing animation must not be
// hidden by the end of that animation, so each opening and closing cancels
// the animations of the one before.
void MenuUI::CancelAnimations() {
    if (tween::TweenContainer* chain = frameChain_.Get())
        chain->Destroy();
    if (tween::TweenContainer* chain = fadeChain_.Get())
        chain->Destroy();
}

void MenuUI::Enable(bool force) {
    opened_ = true;
    CancelAnimations();
    onOpen();
    gameObject().SetActive(true);
    Increment(0, force);
    if (!force)
        return;
    SetSelected(0, true);
    if (transform().ChildCount() > 0) {
        host::Transform& frame = *transform().GetChild(0);
        frame.SetLocalScale(host::Vec3(0.0f));
        frameChain_ = &tween::Tween(frame).ToScale(host::Vec3(1.0f), 0.1f);
    }
    if (auto* background = gameObject().GetComponent<MenuGraphic>())
        fadeChain_ = &tween::Tween(background->AsMaskable()).ToAlpha(0.0f, 0.0f).ToAlpha(0.7f, 0.1f);
}

void MenuUI::Disable() {
    CancelAnimations();
    host::Transform& frame = transform().ChildCount() > 0 ? *transform().GetChild(0) : transform();
    auto& chain = tween::Tween(frame);
    if (&frame != &transform())
        chain.ToScale(host::Vec3(0.0f), 0.1f);
    else
        chain.TWait(0.1f);
    chain.TAction([this] { gameObject().SetActive(false); });
    frameChain_ = &chain;
    if (auto* background = gameObject().GetComponent<MenuGraphic>())
        fadeChain_ = &tween::Tween(background->AsMaskable()).ToAlpha(0.0f, 0.1f);
}

}  // namespace annelid
