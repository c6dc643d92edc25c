#pragma once

#include <cstdint>

#include "host/core/math.h"

namespace host {

inline constexpr int64_t kMousePointer = -1;

// A pointer as the widgets see it: the mouse (kMousePointer) or one touch, in
// pixels from the top-left of the screen.
struct PointerEvent {
    int64_t pointerId = kMousePointer;
    Vec2 position{0.0f};
    Vec2 pressPosition{0.0f};
};

// What a component on a widget's object (or on an ancestor) hears of the
// pointer. Enter and exit go to every object from the topmost hit one up to
// its canvas as the pointer crosses them. Down goes to the nearest object of
// that chain with a handler; up and drag then go to that same object wherever
// the pointer is, and click follows up when the pointer lifts over it.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
};

}  // namespace host
