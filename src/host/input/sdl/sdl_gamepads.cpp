#include "host/input/sdl/sdl_gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "host/input/gamepad_controls.h"

namespace host {

namespace {

// SDL's buttons in the order of our button table; the rest (paddles,
// touchpad, misc) have no meaning for the game.
constexpr std::array<SDL_GameControllerButton, 15> kSdlButtons = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_GUIDE,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
};
// Checks only the length. The order must be matched by hand, since one index is used for both
// tables.
static_assert(kSdlButtons.size() == gamepad::kButtons.size());

std::optional<int> ButtonIndex(uint8_t sdlButton) {
    for (size_t i = 0; i < kSdlButtons.size(); ++i) {
        if (kSdlButtons[i] == sdlButton)
            return static_cast<int>(i);
    }
    return std::nullopt;
}

// Our axis order: left x, left y, right x, right y, left trigger, right trigger.
std::optional<int> AxisIndex(uint8_t sdlAxis) {
    switch (sdlAxis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return 0;
        case SDL_CONTROLLER_AXIS_LEFTY:
            return 1;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return 2;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return 3;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return 4;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return 5;
        default:
            return std::nullopt;
    }
}

// SDL's stick y grows downwards; the game's grows upwards like its screen y.
float AxisValue(int index, int16_t raw) {
    // The raw range is lopsided: -32768 / 32767 falls just below -1, so it is clamped.
    float value = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    if (index == 1 || index == 3)
        value = -value;
    if (index >= 4)
        value = std::max(value, 0.0f);
    return value;
}

Vec2 DeadZoned(Vec2 stick) {
    float length = glm::length(stick);
    // Also catches a length of zero, which the division below could not take.
    if (length <= gamepad::kStickDeadZoneInner)
        return Vec2(0.0f);
    float scaled = std::min(1.0f, (length - gamepad::kStickDeadZoneInner) /
                                      (gamepad::kStickDeadZoneOuter - gamepad::kStickDeadZoneInner));
    return stick * (scaled / length);
}

}  // namespace

SdlGamepads::SdlGamepads() {
    // On failure the object stays usable without pads: Open is not called, and the destructor
    // skips the matching quit.
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_)
        return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        Open(i);
}

SdlGamepads::~SdlGamepads() {
    // Controllers are closed while the subsystem is still running.
    for (Pad& pad : pads_)
        SDL_GameControllerClose(pad.controller);
    if (started_)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::vector<std::string> SdlGamepads::Names() const {
    std::vector<std::string> names;
    for (const Pad& pad : pads_) {
        const char* name = SDL_GameControllerName(pad.controller);
        // SDL may return null for a name, and a string cannot be built from null.
        names.emplace_back(name ? name : "");
    }
    return names;
}

// The pointer refers into pads_, so it must not be kept across Open or Close, which can move the
// elements.
SdlGamepads::Pad* SdlGamepads::Find(int32_t instance) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.instance == instance; });
    return it == pads_.end() ? nullptr : &*it;
}

// Takes a device index, which is only a position in SDL's current list; pads are remembered by
// instance id, which stays fixed while connected.
void SdlGamepads::Open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex))
        return;
    // Pads present at start are opened at once and then announced again by SDL.
    if (Find(SDL_JoystickGetDeviceInstanceID(deviceIndex)))
        return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller)
        return;
    Pad pad;
    pad.controller = controller;
    pad.instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    pads_.push_back(pad);
}

void SdlGamepads::Close(int32_t instance) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.instance == instance; });
    if (it == pads_.end())
        return;
    SDL_GameControllerClose(it->controller);
    pads_.erase(it);
    // With the pad gone, buttons that only it was holding now count as up, and their releases are
    // queued.
    MergeButtons();
}

void SdlGamepads::MergeButtons() {
    for (int b = 0; b < kButtonCount; ++b) {
        // A button is down while at least one pad holds it. If two pads hold South, letting go on
        // the first queues nothing; letting go on the second queues the release.
        bool down = std::any_of(pads_.begin(), pads_.end(), [b](const Pad& p) { return p.buttons[b]; });
        if (down != merged_[b]) {
            merged_[b] = down;
            pending_.emplace_back(gamepad::kButtons[b], down);
        }
    }
}

bool SdlGamepads::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device SDL puts a device index in this field, but for a removed one an
            // instance id.
            if (started_)
                Open(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Close(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMAPPED:
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Pad* pad = Find(event.cbutton.which);
            std::optional<int> index = ButtonIndex(event.cbutton.button);
            if (pad && index) {
                pad->buttons[*index] = event.type == SDL_CONTROLLERBUTTONDOWN;
                MergeButtons();
            }
            // Consumed even when the pad or button is unknown, so controller events don't reach
            // the other handlers.
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            Pad* pad = Find(event.caxis.which);
            std::optional<int> index = AxisIndex(event.caxis.axis);
            if (pad && index)
                pad->axes[*index] = AxisValue(*index, event.caxis.value);
            return true;
        }
        default:
            return false;
    }
}

void SdlGamepads::Apply(InputState& state) {
    // Replayed in order, so a press and release between two polls reach InputState as a tap, and
    // it defers the release.
    for (const auto& [name, down] : pending_)
        down ? state.PressButton(name) : state.ReleaseButton(name);
    pending_.clear();

    Vec2 sticks[2] = {Vec2(0.0f), Vec2(0.0f)};
    float triggers[2] = {0.0f, 0.0f};
    for (const Pad& pad : pads_) {
        for (int s = 0; s < 2; ++s) {
            Vec2 stick = DeadZoned(Vec2(pad.axes[2 * s], pad.axes[2 * s + 1]));
            // The stick pushed furthest wins as a whole. Picking x and y separately could mix two
            // pads into a direction nobody is holding.
            if (glm::length(stick) > glm::length(sticks[s]))
                sticks[s] = stick;
        }
        for (int t = 0; t < 2; ++t)
            triggers[t] = std::max(triggers[t], pad.axes[4 + t]);
    }
    // Written on each call, even with no pads, so axes fall back to 0 after the last one is
    // unplugged.
    state.SetAxis(gamepad::kLeftStickX, sticks[0].x);
    state.SetAxis(gamepad::kLeftStickY, sticks[0].y);
    state.SetAxis(gamepad::kRightStickX, sticks[1].x);
    state.SetAxis(gamepad::kRightStickY, sticks[1].y);
    state.SetAxis(gamepad::kLeftTrigger, triggers[0]);
    state.SetAxis(gamepad::kRightTrigger, triggers[1]);
}

}  // namespace host
