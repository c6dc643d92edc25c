#include "flow/game_state.h"

namespace annelid {

void GameStateManager::Start() {
    uiState_ = annelid::UIState::Disabled;
    gameState_ = annelid::GameState::Menu;
}

void GameStateManager::UpdateState(annelid::UIState newStateUI, annelid::GameState newStateGame) {
    uiState_ = newStateUI;
    gameState_ = newStateGame;
    // Indexed, so a listener that registers another while being told does not
    // invalidate the walk; the newcomer hears this change too.
    for (size_t i = 0; i < listeners.size(); ++i) {
        if (listeners[i])
            listeners[i]->UpdateState(uiState_, gameState_);
    }
}

void GameStateManager::RemoveGameStateListener(const IGameState& lstnr) {
    // Blanked rather than erased, so a walk in progress keeps its place.
    for (IGameState*& listener : listeners) {
        if (listener == &lstnr)
            listener = nullptr;
    }
}

}  // namespace annelid
