#include "ui/ui_state_enablers.h"

#include <algorithm>

#include "host/core/game_object.h"
#include "host/core/scene.h"

namespace annelid {

void UIEnabler::Start() {
    if (!gameStateManager)
        gameStateManager = scene().FindFirst<GameStateManager>(true);
}

void UIEnabler::OnPointerEnter(const host::PointerEvent&) {
    if (gameStateManager)
        gameStateManager->UpdateUIState(UIState::UI);
}

void UIEnabler::OnPointerExit(const host::PointerEvent&) {
    if (gameStateManager)
        gameStateManager->UpdateUIState(UIState::Disabled);
}

void UIStateEnabler::Start() {
    if (!gameStateManager)
        gameStateManager = scene().FindFirst<GameStateManager>(true);
    gameObject().SetActive(false);
    if (!gameStateManager)
        return;
    gameStateManager->AddGameStateListener(*this);
    registeredWith_ = host::Ref<GameStateManager>(gameStateManager);
    // A control made after the game has entered a level must not wait for the
    // next change to show.
    UpdateState(gameStateManager->UIState(), gameStateManager->GameState());
}

void UIStateEnabler::OnDestroy() {
    if (GameStateManager* state = registeredWith_.Get())
        state->RemoveGameStateListener(*this);
}

bool UIStateEnabler::StateAllows(GameState stateGame) const {
    return (visibility == UIOptionVisibility::Level && stateGame == GameState::Level) ||
           (visibility == UIOptionVisibility::Game && stateGame != GameState::Level);
}

void UIStateEnabler::UpdateState(UIState, GameState stateGame) {
    gameObject().SetActive(StateAllows(stateGame));
}

void UISwitchStateEnabler::Start() {
    if (!manager)
        manager = scene().FindFirst<LevelManager>(true);
    UIStateEnabler::Start();
    if (manager) {
        manager->AddListener(*this);
        listenedTo_ = host::Ref<LevelManager>(manager);
    }
}

void UISwitchStateEnabler::OnDestroy() {
    UIStateEnabler::OnDestroy();
    if (LevelManager* level = listenedTo_.Get())
        std::erase(level->listeners, static_cast<ILevelEvents*>(this));
}

bool UISwitchStateEnabler::SeveralWorms() const {
    const LevelManager* level = listenedTo_.Get();
    return level && level->HeadCount() > 1;
}

void UISwitchStateEnabler::OnLevelLoaded() {
    gameObject().SetActive(SeveralWorms());
}

void UISwitchStateEnabler::UpdateState(UIState, GameState stateGame) {
    gameObject().SetActive(StateAllows(stateGame) && SeveralWorms());
}

}  // namespace annelid
