#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/core/math.h"
#include "host/input/key_code.h"

namespace host {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int64_t id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0.0f};  // pixels from the bottom-left corner
    Vec2 delta{0.0f};     // movement in this frame, pixels
};

// Mouse buttons as the game numbers them.
inline constexpr int kMousePrimary = 0;
inline constexpr int kMouseSecondary = 1;
inline constexpr int kMouseMiddle = 2;
inline constexpr int kMouseExtra = 3;
inline constexpr int kMouseButtonCount = 4;

// The raw axes every source provides.
// "Mouse X", "Mouse Y": pointer motion in this frame, in pixels, y up.
// "Mouse ScrollWheel": 0.1 per wheel notch in this frame, positive rolled away from the player.
inline constexpr std::string_view kMouseXAxis = "Mouse X";
inline constexpr std::string_view kMouseYAxis = "Mouse Y";
inline constexpr std::string_view kMouseScrollWheelAxis = "Mouse ScrollWheel";
inline constexpr float kScrollWheelAxisPerNotch = 0.1f;

// What the devices report for the current frame, in device-neutral terms.
// A source fills it once per frame (BeginFrame, then the frame's changes); the
// updaters read it. Positions are pixels with (0, 0) at the bottom-left.
//
// A press and its release arriving in the same frame keep the control down for
// that frame and release it in the next, so a quick tap is never lost: it reads
// as down and held in one frame and up in the next. Touches work the same way.
class InputState {
public:
    bool GetKey(KeyCode key) const { return Find(keys_, key).held; }
    bool GetKeyDown(KeyCode key) const { return Find(keys_, key).down; }
    bool GetKeyUp(KeyCode key) const { return Find(keys_, key).up; }

    // Buttons outside 0..3 are never down.
    bool GetMouseButton(int button) const { return Mouse(button).held; }
    bool GetMouseButtonDown(int button) const { return Mouse(button).down; }
    bool GetMouseButtonUp(int button) const { return Mouse(button).up; }
    Vec2 MousePosition() const { return mousePosition_; }
    Vec2 MouseDelta() const { return mouseDelta_; }
    // Wheel notches in this frame (y positive away from the player, x to the right).
    Vec2 MouseWheel() const { return mouseWheel_; }

    // The mouse axes above, or a named axis a source has set (gamepads); 0 if none.
    float GetAxisRaw(std::string_view name) const;
    // Named buttons of a source (gamepads), with the same frame rules as keys.
    bool GetButton(std::string_view name) const { return FindNamed(name).held; }
    bool GetButtonDown(std::string_view name) const { return FindNamed(name).down; }
    bool GetButtonUp(std::string_view name) const { return FindNamed(name).up; }
    // Any key, mouse button or named button went down in this frame, or a finger touched.
    bool AnyPressDown() const;

    // In the order the fingers went down; a touch that ended or was cancelled
    // stays in the list for the frame in which it did.
    std::span<const Touch> Touches() const { return touches_; }
    Vec2 ScreenSize() const { return screenSize_; }

    // Called by the source at the start of each frame: this-frame flags and
    // motion go back to zero, deferred releases happen, finished touches leave.
    void BeginFrame();
    void PressKey(KeyCode key) { Press(keys_[key]); }
    void ReleaseKey(KeyCode key);
    void PressMouseButton(int button);
    void ReleaseMouseButton(int button);
    // `delta` is added to this frame's motion (a source in relative mode moves
    // without changing the position).
    void MoveMouse(Vec2 position, Vec2 delta);
    void ScrollWheel(Vec2 notches) { mouseWheel_ += notches; }
    void SetAxis(std::string_view name, float value);
    void PressButton(std::string_view name);
    void ReleaseButton(std::string_view name);
    // A finger already down with this id just moves.
    void BeginTouch(int64_t id, Vec2 position);
    void MoveTouch(int64_t id, Vec2 position);
    void EndTouch(int64_t id, Vec2 position);
    void CancelTouch(int64_t id);
    void SetScreenSize(Vec2 pixels) { screenSize_ = pixels; }
    // Focus went elsewhere: every control goes up now (their releases will never
    // arrive) and every touch is cancelled.
    void ReleaseEverything();

private:
    struct Control {
        bool held = false;
        bool down = false;  // went down in this frame
        bool up = false;    // went up in this frame
        bool releasePending = false;
    };
    static void Press(Control& control);
    static void Release(Control& control);
    static void ReleaseNow(Control& control);
    static void Advance(Control& control);
    template <class Map, class Key>
    static const Control& Find(const Map& map, const Key& key) {
        static const Control none;
        auto it = map.find(key);
        return it == map.end() ? none : it->second;
    }
    const Control& FindNamed(std::string_view name) const { return Find(buttons_, name); }
    const Control& Mouse(int button) const;
    Touch* LiveTouch(int64_t id);

    std::unordered_map<KeyCode, Control> keys_;
    std::array<Control, kMouseButtonCount> mouse_{};
    std::map<std::string, Control, std::less<>> buttons_;
    std::map<std::string, float, std::less<>> axes_;
    Vec2 mousePosition_{0.0f};
    Vec2 mouseDelta_{0.0f};
    Vec2 mouseWheel_{0.0f};
    std::vector<Touch> touches_;
    std::vector<int64_t> pendingTouchEnds_;
    Vec2 screenSize_{0.0f};
};

}  // namespace host
