#include "host/input/input_state.h"

#include <algorithm>

namespace host {

namespace {

bool Finished(const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
}

}  // namespace

void InputState::Press(Control& control) {
    // A repeated press of a held control raises no second down flag.
    if (!control.held) {
        control.held = true;
        control.down = true;
    }
    // Down, up and down again within one frame must leave the control held, so the new press
    // cancels the waiting release.
    control.releasePending = false;
}

void InputState::Release(Control& control) {
    if (!control.held)
        return;
    if (control.down) {
        control.releasePending = true;
    } else {
        ReleaseNow(control);
    }
}

void InputState::ReleaseNow(Control& control) {
    if (!control.held)
        return;
    control.held = false;
    control.up = true;
    control.releasePending = false;
}

void InputState::Advance(Control& control) {
    // The flags are cleared before the deferred release runs, because ReleaseNow sets up for the
    // frame that is starting.
    control.down = false;
    control.up = false;
    if (control.releasePending)
        ReleaseNow(control);
}

bool InputState::AnyPressDown() const {
    for (const auto& [key, control] : keys_) {
        if (control.down)
            return true;
    }
    for (const Control& control : mouse_) {
        if (control.down)
            return true;
    }
    for (const auto& [name, control] : buttons_) {
        if (control.down)
            return true;
    }
    for (const Touch& touch : touches_) {
        if (touch.phase == TouchPhase::Began)
            return true;
    }
    return false;
}

const InputState::Control& InputState::Mouse(int button) const {
    static const Control none;
    return button >= 0 && button < kMouseButtonCount ? mouse_[static_cast<size_t>(button)] : none;
}

void InputState::BeginFrame() {
    for (auto& [key, control] : keys_)
        Advance(control);
    for (Control& control : mouse_)
        Advance(control);
    for (auto& [name, control] : buttons_)
        Advance(control);
    mouseDelta_ = Vec2(0.0f);
    mouseWheel_ = Vec2(0.0f);

    // Finished touches go before phases are rewritten; afterwards, a touch ended last frame would
    // look Stationary and stay in the list.
    std::erase_if(touches_, Finished);
    for (Touch& touch : touches_) {
        touch.delta = Vec2(0.0f);
        bool ends = std::find(pendingTouchEnds_.begin(), pendingTouchEnds_.end(), touch.id) !=
                    pendingTouchEnds_.end();
        touch.phase = ends ? TouchPhase::Ended : TouchPhase::Stationary;
    }
    pendingTouchEnds_.clear();
}

void InputState::ReleaseKey(KeyCode key) {
    auto it = keys_.find(key);
    if (it != keys_.end())
        Release(it->second);
}

void InputState::PressMouseButton(int button) {
    if (button >= 0 && button < kMouseButtonCount)
        Press(mouse_[static_cast<size_t>(button)]);
}

void InputState::ReleaseMouseButton(int button) {
    if (button >= 0 && button < kMouseButtonCount)
        Release(mouse_[static_cast<size_t>(button)]);
}

void InputState::MoveMouse(Vec2 position, Vec2 delta) {
    mousePosition_ = position;
    mouseDelta_ += delta;
}

float InputState::GetAxisRaw(std::string_view name) const {
    // The mouse names are matched first, so a value stored under one of them by SetAxis is not
    // read here. Two notches give 0.2.
    if (name == kMouseXAxis)
        return mouseDelta_.x;
    if (name == kMouseYAxis)
        return mouseDelta_.y;
    if (name == kMouseScrollWheelAxis)
        return mouseWheel_.y * kScrollWheelAxisPerNotch;
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

// The value persists across BeginFrame, so a source must set an axis back to 0 itself.
void InputState::SetAxis(std::string_view name, float value) {
    auto it = axes_.find(name);
    if (it == axes_.end()) {
        axes_.emplace(std::string(name), value);
    } else {
        it->second = value;
    }
}

void InputState::PressButton(std::string_view name) {
    auto it = buttons_.find(name);
    if (it == buttons_.end())
        it = buttons_.emplace(std::string(name), Control{}).first;
    Press(it->second);
}

void InputState::ReleaseButton(std::string_view name) {
    auto it = buttons_.find(name);
    if (it != buttons_.end())
        Release(it->second);
}

// Skipping finished touches lets an id be reused in the frame its old touch ended; both entries
// are then listed.
Touch* InputState::LiveTouch(int64_t id) {
    for (Touch& touch : touches_) {
        if (touch.id == id && !Finished(touch))
            return &touch;
    }
    return nullptr;
}

void InputState::BeginTouch(int64_t id, Vec2 position) {
    if (LiveTouch(id)) {
        MoveTouch(id, position);
        return;
    }
    touches_.push_back(Touch{id, TouchPhase::Began, position, Vec2(0.0f)});
}

void InputState::MoveTouch(int64_t id, Vec2 position) {
    Touch* touch = LiveTouch(id);
    if (!touch)
        return;
    // Steps add up within a frame: x going 10, 14, 11 leaves a delta of 1.
    touch->delta += position - touch->position;
    touch->position = position;
    if (touch->phase != TouchPhase::Began)
        touch->phase = TouchPhase::Moved;
}

void InputState::EndTouch(int64_t id, Vec2 position) {
    Touch* touch = LiveTouch(id);
    if (!touch)
        return;
    touch->delta += position - touch->position;
    touch->position = position;
    // A touch that began in this frame stays live as Began, and BeginFrame turns it to Ended.
    if (touch->phase == TouchPhase::Began) {
        if (std::find(pendingTouchEnds_.begin(), pendingTouchEnds_.end(), id) == pendingTouchEnds_.end())
            pendingTouchEnds_.push_back(id);
    } else {
        touch->phase = TouchPhase::Ended;
    }
}

void InputState::CancelTouch(int64_t id) {
    Touch* touch = LiveTouch(id);
    if (!touch)
        return;
    touch->phase = TouchPhase::Canceled;
    // A leftover id would end a new touch that reuses it in this frame.
    std::erase(pendingTouchEnds_, id);
}

// Skips the deferral, so a control pressed in this frame reads down and up together, and no longer
// held.
void InputState::ReleaseEverything() {
    for (auto& [key, control] : keys_)
        ReleaseNow(control);
    for (Control& control : mouse_)
        ReleaseNow(control);
    for (auto& [name, control] : buttons_)
        ReleaseNow(control);
    for (Touch& touch : touches_) {
        if (!Finished(touch))
            touch.phase = TouchPhase::Canceled;
    }
    pendingTouchEnds_.clear();
}

}  // namespace host
