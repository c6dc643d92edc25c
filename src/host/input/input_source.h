#pragma once

#include <vector>

#include "host/core/gui_event.h"
#include "host/input/input_state.h"

namespace host {

// A device layer: brings the input state to the current frame. The scene's
// input service polls it once per frame before any component runs.
class IInputSource {
public:
    virtual ~IInputSource() = default;
    // Starts the frame on `state` (InputState::BeginFrame) and applies what the
    // devices did since the last poll.
    virtual void Poll(InputState& state) = 0;
    // The immediate-mode events of the last poll, in arrival order, for OnGui.
    virtual std::vector<GuiEvent> TakeGuiEvents() = 0;
    // Whether touches also arrive as mouse events. Off where touch and mouse
    // are read separately, so a tap is not seen twice.
    virtual void SetTouchMouseEmulation(bool enabled) = 0;
};

}  // namespace host
