/*
 * Plays back queued input one frame per poll. The Frame methods don't touch any state when called;
 * they store closures, which Poll runs in order against the InputState and the GUI event list. At
 * finds or creates a frame in the queue, and Poll consumes the front one. GUI events pile up
 * across polls until TakeGuiEvents hands them over.
 */
#include "host/input/scripted_input.h"

#include <string>
#include <utility>

namespace host {

namespace {

GuiEvent KeyEvent(GuiEvent::Kind kind, KeyCode key, const InputState& state) {
    GuiEvent event;
    event.kind = kind;
    event.keyCode = static_cast<int32_t>(key);
    // Modifiers come from the state at playback, so Shift must be pressed in an earlier change or
    // frame to count.
    event.shift = state.GetKey(KeyCode::LeftShift) || state.GetKey(KeyCode::RightShift);
    event.control = state.GetKey(KeyCode::LeftControl) || state.GetKey(KeyCode::RightControl);
    event.alt = state.GetKey(KeyCode::LeftAlt) || state.GetKey(KeyCode::RightAlt);
    return event;
}

GuiEvent MouseEvent(GuiEvent::Kind kind, int button) {
    GuiEvent event;
    event.kind = kind;
    event.mouseButton = button;
    return event;
}

}  // namespace

ScriptedInput::Frame& ScriptedInput::Frame::Add(Change change) {
    changes_.push_back(std::move(change));
    return *this;
}

ScriptedInput::Frame& ScriptedInput::Frame::PressKey(KeyCode key) {
    return Add([key](InputState& s, std::vector<GuiEvent>& gui) {
        // The state changes first, so pressing LeftShift produces an event with shift already set.
        s.PressKey(key);
        gui.push_back(KeyEvent(GuiEvent::Kind::KeyDown, key, s));
    });
}

ScriptedInput::Frame& ScriptedInput::Frame::ReleaseKey(KeyCode key) {
    return Add([key](InputState& s, std::vector<GuiEvent>& gui) {
        // The event is built before the release, so letting go of a modifier still reports it as
        // held.
        gui.push_back(KeyEvent(GuiEvent::Kind::KeyUp, key, s));
        s.ReleaseKey(key);
    });
}

ScriptedInput::Frame& ScriptedInput::Frame::PressMouseButton(int button) {
    return Add([button](InputState& s, std::vector<GuiEvent>& gui) {
        s.PressMouseButton(button);
        gui.push_back(MouseEvent(GuiEvent::Kind::MouseDown, button));
    });
}

ScriptedInput::Frame& ScriptedInput::Frame::ReleaseMouseButton(int button) {
    return Add([button](InputState& s, std::vector<GuiEvent>& gui) {
        s.ReleaseMouseButton(button);
        gui.push_back(MouseEvent(GuiEvent::Kind::MouseUp, button));
    });
}

ScriptedInput::Frame& ScriptedInput::Frame::MoveMouseTo(Vec2 position) {
    return Add([position](InputState& s, std::vector<GuiEvent>&) {
        // The distance is taken at playback. From x 0, moves to 10 and then 25 in one frame add 10
        // and 15, for a total of 25.
        s.MoveMouse(position, position - s.MousePosition());
    });
}

ScriptedInput::Frame& ScriptedInput::Frame::ScrollWheel(float notches) {
    return Add([notches](InputState& s, std::vector<GuiEvent>&) { s.ScrollWheel(Vec2(0.0f, notches)); });
}

ScriptedInput::Frame& ScriptedInput::Frame::BeginTouch(int64_t id, Vec2 position) {
    return Add([=](InputState& s, std::vector<GuiEvent>&) { s.BeginTouch(id, position); });
}

ScriptedInput::Frame& ScriptedInput::Frame::MoveTouch(int64_t id, Vec2 position) {
    return Add([=](InputState& s, std::vector<GuiEvent>&) { s.MoveTouch(id, position); });
}

ScriptedInput::Frame& ScriptedInput::Frame::EndTouch(int64_t id, Vec2 position) {
    return Add([=](InputState& s, std::vector<GuiEvent>&) { s.EndTouch(id, position); });
}

ScriptedInput::Frame& ScriptedInput::Frame::CancelTouch(int64_t id) {
    return Add([id](InputState& s, std::vector<GuiEvent>&) { s.CancelTouch(id); });
}

ScriptedInput::Frame& ScriptedInput::Frame::SetAxis(std::string_view name, float value) {
    return Add(
        [name = std::string(name), value](InputState& s, std::vector<GuiEvent>&) { s.SetAxis(name, value); });
}

ScriptedInput::Frame& ScriptedInput::Frame::PressButton(std::string_view name) {
    return Add([name = std::string(name)](InputState& s, std::vector<GuiEvent>&) { s.PressButton(name); });
}

ScriptedInput::Frame& ScriptedInput::Frame::ReleaseButton(std::string_view name) {
    return Add([name = std::string(name)](InputState& s, std::vector<GuiEvent>&) { s.ReleaseButton(name); });
}

ScriptedInput::Frame& ScriptedInput::Frame::Gui(GuiEvent event) {
    return Add([event](InputState&, std::vector<GuiEvent>& gui) { gui.push_back(event); });
}

ScriptedInput::Frame& ScriptedInput::At(size_t framesFromNow) {
    // Gaps are filled with empty frames: At(2) on an empty queue creates three. Growing the deque
    // at its end keeps references to earlier frames valid, but a reference dies once its frame is
    // polled.
    while (frames_.size() <= framesFromNow)
        frames_.emplace_back();
    return frames_[framesFromNow];
}

// With frames = 3 the press lands on poll 0 and the release on poll 3. With 0 both land on one
// poll; InputState still holds the key for that frame, but the KeyUp event comes at once.
void ScriptedInput::HoldKey(KeyCode key, size_t frames) {
    At(0).PressKey(key);
    At(frames).ReleaseKey(key);
}

void ScriptedInput::HoldMouseButton(int button, size_t frames) {
    At(0).PressMouseButton(button);
    At(frames).ReleaseMouseButton(button);
}

void ScriptedInput::Poll(InputState& state) {
    // Runs even when nothing is queued, so deferred releases still happen and motion returns to
    // zero.
    state.BeginFrame();
    state.SetScreenSize(screenSize_);
    if (frames_.empty())
        return;
    Frame frame = std::move(frames_.front());
    frames_.pop_front();
    for (const Frame::Change& change : frame.changes_)
        change(state, guiEvents_);
}

std::vector<GuiEvent> ScriptedInput::TakeGuiEvents() {
    // Leaves an empty list behind, so each event is delivered once.
    return std::exchange(guiEvents_, {});
}

}  // namespace host
