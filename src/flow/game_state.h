#pragma once

#include <cstdint>
#include <vector>

#include "host/core/component.h"

namespace annelid {

// Whether a menu is in front and takes the input.
enum class UIState : int32_t {
    Disabled = 0,  // no menu: the level or the world map takes input
    UI = 1,        // a menu is open and takes input
};

// Whether a level is being played.
enum class GameState : int32_t {
    Menu = 0,   // the world map and its menus
    Level = 1,  // a level is loaded
};

// Told of every change of the two states, inside the call that makes it.
class IGameState {
public:
    virtual ~IGameState() = default;
    virtual void UpdateState(UIState stateUI, GameState stateGame) = 0;
};

// Holds what the player is doing, for every controller that must know, and
// tells its listeners in the order they registered.
class GameStateManager : public host::Component {
public:
    std::vector<IGameState*> listeners;

    annelid::UIState UIState() const { return uiState_; }
    annelid::GameState GameState() const { return gameState_; }

    // No duplicate check and no removal: a listener added twice hears twice.
    void AddGameStateListener(IGameState& lstnr) { listeners.push_back(&lstnr); }
    // For a listener that goes before the manager: it is skipped from now on.
    void RemoveGameStateListener(const IGameState& lstnr);
    // Stores both values, then tells every listener, even when nothing changed.
    void UpdateState(annelid::UIState newStateUI, annelid::GameState newStateGame);
    void UpdateUIState(annelid::UIState newStateUI) { UpdateState(newStateUI, gameState_); }
    void UpdateGameState(annelid::GameState newStateGame) { UpdateState(uiState_, newStateGame); }

protected:
    // The start values, told to no one: listeners starting in the same frame
    // read them or wait for the first change.
    void Start() override;

private:
    annelid::UIState uiState_ = annelid::UIState::Disabled;
    annelid::GameState gameState_ = annelid::GameState::Menu;
};

}  // namespace annelid
