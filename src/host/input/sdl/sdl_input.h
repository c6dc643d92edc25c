#pragma once

#include <functional>
#include <vector>

#include "host/core/gui_event.h"
#include "host/input/input_source.h"

struct SDL_Window;
union SDL_Event;

namespace host {

// Keyboard, mouse and touch from SDL's events. Keys are tracked from the key
// events themselves, because events pushed into SDL's queue never reach SDL's
// own keyboard table; pushed and real input therefore behave the same. Window
// y runs down in SDL and up in the game, so every position is flipped against
// the height of the window the event belongs to.
class SdlInput final : public IInputSource {
public:
    // Who drains SDL's queue: this source in Poll, or a platform loop that
    // hands every event to HandleEvent.
    enum class Pump { Own, External };

    // `window` gives the screen size; without one the size comes from the
    // window of the latest event.
    explicit SdlInput(SDL_Window* window = nullptr, Pump pump = Pump::Own);
    ~SdlInput() override;

    // Keeps the input part of `event` for the next poll. True when the event
    // was nothing but input; window events (focus, size) are used here and
    // still return false, so the platform sees them too.
    bool HandleEvent(const SDL_Event& event);
    // With Pump::Own: the events of SDL's queue that were not only input (quit, window).
    std::function<void(const SDL_Event&)> onOtherEvent;

    void Poll(InputState& state) override;
    std::vector<GuiEvent> TakeGuiEvents() override;
    void SetTouchMouseEmulation(bool enabled) override;

private:
    using Change = std::function<void(InputState&)>;
    Vec2 WindowSize(unsigned windowId);
    Vec2 Flip(float x, float y, Vec2 size) const { return Vec2(x, size.y - 1.0f - y); }

    SDL_Window* window_;
    Pump pump_;
    bool touchMouseEmulation_ = true;
    Vec2 lastSize_{0.0f};
    std::vector<Change> pending_;
    std::vector<GuiEvent> guiEvents_;
};

}  // namespace host
