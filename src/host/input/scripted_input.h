#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <vector>

#include "host/core/gui_event.h"
#include "host/input/input_source.h"

namespace host {

// Input from a script instead of devices, for tests and the headless player:
// each poll applies the changes queued for that frame. Key and mouse-button
// changes also produce the GUI events a keyboard or mouse would.
class ScriptedInput final : public IInputSource {
public:
    // The changes of one frame, applied in the order given.
    class Frame {
    public:
        Frame& PressKey(KeyCode key);
        Frame& ReleaseKey(KeyCode key);
        Frame& PressMouseButton(int button);
        Frame& ReleaseMouseButton(int button);
        // The frame's motion is the distance from where the pointer was.
        Frame& MoveMouseTo(Vec2 position);
        Frame& ScrollWheel(float notches);
        Frame& BeginTouch(int64_t id, Vec2 position);
        Frame& MoveTouch(int64_t id, Vec2 position);
        Frame& EndTouch(int64_t id, Vec2 position);
        Frame& CancelTouch(int64_t id);
        Frame& SetAxis(std::string_view name, float value);
        Frame& PressButton(std::string_view name);
        Frame& ReleaseButton(std::string_view name);
        Frame& Gui(GuiEvent event);

    private:
        friend class ScriptedInput;
        using Change = std::function<void(InputState&, std::vector<GuiEvent>&)>;
        Frame& Add(Change change);
        std::vector<Change> changes_;
    };

    explicit ScriptedInput(Vec2 screenSize = Vec2(1280.0f, 720.0f)) : screenSize_(screenSize) {}

    // The frame polled `framesFromNow` polls after this call (0: the next poll).
    Frame& At(size_t framesFromNow);
    Frame& Next() { return At(0); }
    // Down on the next poll, held for `frames` polls, released on the one after.
    void HoldKey(KeyCode key, size_t frames = 1);
    void HoldMouseButton(int button, size_t frames = 1);
    // Frames queued and not yet polled.
    size_t PendingFrames() const { return frames_.size(); }

    void Poll(InputState& state) override;
    std::vector<GuiEvent> TakeGuiEvents() override;
    void SetTouchMouseEmulation(bool enabled) override { touchMouseEmulation_ = enabled; }
    bool TouchMouseEmulation() const { return touchMouseEmulation_; }

private:
    Vec2 screenSize_;
    std::deque<Frame> frames_;
    std::vector<GuiEvent> guiEvents_;
    bool touchMouseEmulation_ = true;
};

}  // namespace host
