#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/input/input_state.h"

union SDL_Event;
struct _SDL_GameController;

namespace host {

// Game controllers through SDL's game-controller API, so any pad in SDL's
// built-in mapping database reads as the standard layout. Pads are opened
// when plugged in and closed when pulled out; all open pads together report
// as one gamepad (host/input/gamepad_controls.h): a button is down while it is down
// on any pad, and each stick and trigger reads the pad that deflects it most.
// Pulling a pad out releases what it held.
class SdlGamepads {
public:
    // Starts SDL's game-controller subsystem and opens the pads already present.
    SdlGamepads();
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // False when SDL could not start its controllers; there are never pads then.
    bool Started() const { return started_; }
    int Count() const { return static_cast<int>(pads_.size()); }
    std::vector<std::string> Names() const;

    // Keeps the controller part of `event` for the next Apply; true when the
    // event concerned controllers only.
    bool HandleEvent(const SDL_Event& event);
    // After InputState::BeginFrame: the button changes since the last call, in
    // the order they happened, and the current axes.
    void Apply(InputState& state);

private:
    static constexpr int kButtonCount = 15;
    static constexpr int kAxisCount = 6;
    struct Pad {
        _SDL_GameController* controller = nullptr;
        int32_t instance = -1;
        std::array<bool, kButtonCount> buttons{};
        std::array<float, kAxisCount> axes{};  // raw, game orientation (stick y up)
    };

    void Open(int deviceIndex);
    void Close(int32_t instance);
    Pad* Find(int32_t instance);
    // Queues a press or release for every merged button that changed.
    void MergeButtons();

    bool started_ = false;
    std::vector<Pad> pads_;
    std::array<bool, kButtonCount> merged_{};
    std::vector<std::pair<std::string_view, bool>> pending_;
};

}  // namespace host
