#pragma once

#include <functional>
#include <vector>

#include "host/input/input_source.h"
#include "host/input/sdl/sdl_gamepads.h"
#include "host/input/sdl/sdl_input.h"

namespace host {

// SDL's keyboard, mouse and touch (SdlInput) together with its game
// controllers (SdlGamepads), as the one input source of a scene.
class SdlGamepadInput final : public IInputSource {
public:
    explicit SdlGamepadInput(SDL_Window* window = nullptr, SdlInput::Pump pump = SdlInput::Pump::Own);

    // Keeps the input part of `event` for the next poll; true when the event
    // was nothing but input (as SdlInput::HandleEvent).
    bool HandleEvent(const SDL_Event& event);
    // With Pump::Own: the events of SDL's queue that were not only input.
    std::function<void(const SDL_Event&)> onOtherEvent;

    void Poll(InputState& state) override;
    std::vector<GuiEvent> TakeGuiEvents() override { return devices_.TakeGuiEvents(); }
    void SetTouchMouseEmulation(bool enabled) override { devices_.SetTouchMouseEmulation(enabled); }

    SdlGamepads& gamepads() { return gamepads_; }

private:
    SdlInput devices_;
    SdlGamepads gamepads_;
    SdlInput::Pump pump_;
};

}  // namespace host
