#pragma once

#include <vector>

#include "host/core/gui_event.h"
#include "host/core/scene.h"
#include "host/input/input_source.h"
#include "host/input/input_state.h"

namespace host {

// The input of one scene: polls the source in the scene's input hook at the
// start of every frame, keeps the state it fills and hands the frame's GUI
// events to OnGui. Components find it through their scene. It takes the
// scene's pollInput and guiEvents hooks; create it after the scene and the
// source, and let it go before them.
class InputService {
public:
    InputService(Scene& scene, IInputSource& source);
    InputService(const InputService&) = delete;
    InputService& operator=(const InputService&) = delete;
    ~InputService();

    // The service attached to `scene`, or null (a headless scene without input).
    static InputService* Find(const Scene& scene);

    const InputState& state() const { return state_; }
    IInputSource& source() { return source_; }

private:
    void Poll();

    Scene& scene_;
    IInputSource& source_;
    InputState state_;
    std::vector<GuiEvent> guiEvents_;
};

}  // namespace host
