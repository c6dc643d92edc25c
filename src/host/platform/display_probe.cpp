#include "host/platform/display_probe.h"

#include <SDL.h>

namespace host {

DisplayProbe ProbeDisplay() {
    DisplayProbe probe;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        probe.reason = SDL_GetError();
        return probe;
    }
    // The offscreen and dummy drivers "succeed" without a screen; a player
    // would see nothing, so they count as no display.
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string name = driver ? driver : "";
    if (name == "offscreen" || name == "dummy") {
        probe.reason = "only the '" + name + "' video driver is available";
    } else {
        probe.available = true;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return probe;
}

}  // namespace host
