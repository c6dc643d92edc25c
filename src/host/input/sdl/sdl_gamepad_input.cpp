#include "host/input/sdl/sdl_gamepad_input.h"

#include <SDL.h>

namespace host {

SdlGamepadInput::SdlGamepadInput(SDL_Window* window, SdlInput::Pump pump)
    : devices_(window, SdlInput::Pump::External), pump_(pump) {}

bool SdlGamepadInput::HandleEvent(const SDL_Event& event) {
    return gamepads_.HandleEvent(event) || devices_.HandleEvent(event);
}

void SdlGamepadInput::Poll(InputState& state) {
    if (pump_ == SdlInput::Pump::Own) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (!HandleEvent(event) && onOtherEvent)
                onOtherEvent(event);
        }
    }
    // The keyboard source begins the frame; the pads' changes go on top of it.
    devices_.Poll(state);
    gamepads_.Apply(state);
}

}  // namespace host
