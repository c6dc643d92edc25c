#pragma once

#include "flow/game_state.h"
#include "host/core/component.h"
#include "host/core/life.h"
#include "host/core/registry.h"
#include "host/ui/ui_pointer.h"
#include "level/level_manager.h"
#include "level/level_seams.h"
#include "ui/ui_option_visibility.h"

namespace annelid {

// A panel the pointer can rest on: while it is over it, the screen is in
// user-interface mode and the game below takes no pointer input.
class UIEnabler : public host::Component, public host::IPointerHandler {
public:
    GameStateManager* gameStateManager = nullptr;  // found on the first frame when not set

    void OnPointerEnter(const host::PointerEvent&) override;
    void OnPointerExit(const host::PointerEvent&) override;

protected:
    void Start() override;
};

// Shows its object only in its context: `Level` in a level, `Game` outside
// one. Both bits match neither, so such an object never shows.
class UIStateEnabler : public host::Component, public IGameState {
public:
    UIOptionVisibility visibility = UIOptionVisibility::None;
    GameStateManager* gameStateManager = nullptr;  // found on the first frame when not set

    static void Describe(host::ComponentFields<UIStateEnabler>& f) {
        f.Field<UIOptionVisibility>("visibility", &UIStateEnabler::visibility);
    }

    void UpdateState(UIState stateUI, GameState stateGame) override;

protected:
    void Start() override;
    void OnDestroy() override;
    bool StateAllows(GameState stateGame) const;

private:
    host::Ref<GameStateManager> registeredWith_;  // may go first when the scene closes
};

// A switch-worm control: as its state enabler, and only in levels with more than one worm.
class UISwitchStateEnabler : public UIStateEnabler, public ILevelEvents {
public:
    LevelManager* manager = nullptr;  // found on the first frame when not set

    static void Describe(host::ComponentFields<UISwitchStateEnabler>& f) {
        f.Field<UIOptionVisibility>("visibility", &UISwitchStateEnabler::visibility);
    }

    void OnLevelLoaded() override;
    void UpdateState(UIState stateUI, GameState stateGame) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool SeveralWorms() const;

    host::Ref<LevelManager> listenedTo_;
};

}  // namespace annelid
