#include "progression/level_slot_manager.h"

#include <algorithm>
#include <cmath>

#include "host/core/physics.h"
#include "host/core/scene.h"
#include "host/core/transform.h"
#include "input/global_input.h"
#include "input/pointer_pick.h"

namespace annelid {

void LevelSlotManager::SetCurrentSlot(LevelSlot* slot) {
    if (slot == currentSlot() || (slot && !slot->info->unlocked))
        return;
    if (slot) {
        if (selector)
            selector->transform().SetPosition(slot->transform().Position());
        if (selectedEffect)
            selectedEffect(1.0f);
    }
    if (selector)
        selector->transform().SetLocalScale(host::Vec3(0.0f));
    current_ = slot;
}

void LevelSlotManager::MarkComplete() {
    if (LevelSlot* slot = currentSlot())
        slot->MarkComplete(true);
}

void LevelSlotManager::UpdateState(UIState stateUI, GameState) {
    updateInput = stateUI == UIState::Disabled;
}

void LevelSlotManager::Select(host::Vec2 pos, bool click) {
    if (!cam)
        return;
    const std::optional<host::RaycastHit> hit = host::Raycast(scene(), cam->ScreenPointToRay(pos));
    if (!hit) {
        SetCurrentSlot(nullptr);
        return;
    }
    LevelSlot* slot = hit->collider->gameObject().GetComponent<LevelSlot>();
    SetCurrentSlot(slot);
    if (slot && slot->info->unlocked && click) {
        if (selector)
            selector->transform().SetLocalScale(host::Vec3(1.0f));
        if (pressedEffect)
            pressedEffect(1.0f);
        if (LoadLevel)
            LoadLevel(*slot);
    }
}

void LevelSlotManager::Start() {
    if (!cam)
        cam = host::Camera::Main(scene());
    if (!gameStateManager)
        gameStateManager = scene().FindFirst<GameStateManager>();
    if (gameStateManager)
        gameStateManager->AddGameStateListener(*this);
    if (selector)
        selector->transform().SetLocalScale(host::Vec3(0.0f));
}

void LevelSlotManager::Update() {
    AnimateSelector();
    if (!updateInput)
        return;
    const bool click = GlobalInput::GetAction(InputAction::Select);
    if (GlobalInput::mouse) {
        if (std::optional<host::Vec2> pointer = PointerPosition(scene()))
            Select(*pointer, click);
    } else if (cam) {
        Select(host::Vec2(static_cast<float>(cam->PixelWidth()) * 0.5f,
                          static_cast<float>(cam->PixelHeight()) * 0.5f),
               click);
    }
}

// The selector lies flat over the slot (its forward is the slot's outward
// direction), breathes on its two flat axes and spins about its forward axis.
void LevelSlotManager::AnimateSelector() {
    LevelSlot* slot = currentSlot();
    if (!slot || !selector)
        return;
    const float t = static_cast<float>(time().time);
    const float breath = 0.8f + 0.1f * std::cos(5.0f * t);
    const host::Vec3 target(breath, breath, 1.0f);
    const float step = std::min(1.0f, 20.0f * static_cast<float>(time().deltaTime));
    host::Transform& marker = selector->transform();
    marker.SetLocalScale(marker.LocalScale() + (target - marker.LocalScale()) * step);
    const host::Vec3 forward = slot->transform().Position();
    marker.SetRotation(host::LookRotation(forward, host::Vec3(0.0f, 1.0f, 0.0f)) *
                       host::AngleAxis(40.0f * t, host::Vec3(0.0f, 0.0f, 1.0f)));
}

}  // namespace annelid
