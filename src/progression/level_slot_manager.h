#pragma once

#include <functional>

#include "flow/game_state.h"
#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/core/life.h"
#include "host/core/math.h"
#include "host/render/camera.h"
#include "progression/level_slot.h"

namespace annelid {

// Chooses level slots on the world map: each frame the slot under the pointer
// (or, with keys and gamepads, under the middle of the screen) becomes current
// and the selector breathes over it; Select on an open slot asks for its level.
// It sits on the game manager's object, which switches it off (SetEnabled)
// while a level is loaded or loading; the current slot stays for MarkComplete.
class LevelSlotManager : public host::Component, public IGameState {
public:
    // A sound played at a volume; empty stays silent.
    using Sound = std::function<void(float volume)>;

    // The camera the ray is cast from; the scene's main camera unless set before the first frame.
    host::Camera* cam = nullptr;
    GameStateManager* gameStateManager = nullptr;  // found on the first frame unless set
    Sound selectedEffect;                          // a slot became current
    Sound pressedEffect;                           // a slot was chosen
    host::GameObject* selector = nullptr;
    bool updateInput = true;
    // Asked to load the chosen slot's level (the game manager installs it).
    std::function<void(LevelSlot& slot)> LoadLevel;

    // The slot under selection: open, or none.
    LevelSlot* currentSlot() const { return current_.Get(); }

    // Refuses a locked slot and the current one; the selector restarts from nothing.
    void SetCurrentSlot(LevelSlot* slot);
    // The current slot's level was won.
    void MarkComplete();
    void UpdateState(UIState stateUI, GameState stateGame) override;
    // Selects what the camera sees at pixel `pos` (bottom-left origin); `click` chooses it.
    void Select(host::Vec2 pos, bool click);

protected:
    void Start() override;
    void Update() override;

private:
    void AnimateSelector();

    host::Ref<LevelSlot> current_;
};

}  // namespace annelid
