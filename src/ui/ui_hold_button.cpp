#include "ui/ui_hold_button.h"

#include "host/core/scene.h"

namespace annelid {

void UIHoldButton::Start() {
    if (!levelManager)
        levelManager = scene().FindFirst<LevelManager>(true);
    level_ = host::Ref<LevelManager>(levelManager);
}

void UIHoldButton::SetCanMove(bool canMove) {
    if (LevelManager* level = level_.Get())
        level->canMove = canMove;
}

void UIHoldButton::OnPointerDown(const host::PointerEvent&) {
    helper.Initialize();
    SetCanMove(false);
}

void UIHoldButton::OnPointerUp(const host::PointerEvent&) {
    helper.End();
    SetCanMove(true);
}

void UIHoldButton::OnDisable() {
    // Hidden while held (the level ended under the finger): the level must not stay frozen.
    if (helper.Enabled())
        OnPointerUp({});
}

void UIHoldButton::Update() {
    if (!helper.Enabled())
        return;
    helper.Update(static_cast<float>(time().deltaTime));
    if (helper.MustClick()) {
        helper.Loop();
        action.Invoke();
        onAction();
    }
}

}  // namespace annelid
