#pragma once

#include <string>

namespace host {

// Whether a window can be opened here. On failure, `reason` says why (no X or
// Wayland display, no video driver), in the video layer's own words.
struct DisplayProbe {
    bool available = false;
    std::string reason;
};

DisplayProbe ProbeDisplay();

}  // namespace host
